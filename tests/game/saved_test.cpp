/*
 * Puts raw values under the game's saved keys and checks what each key reads back and which
 * warnings reach the engine's log. Many checks read twice, because a bad value must warn on the
 * first read only. Warnings pile up in the log, so the table tests clear it before each case. The
 * last tests cover selected_car, which adds an ownership check on top of the key's own range.
 */
#include "game/saved.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/statics.h"
#include "game/resets.h"

namespace ps {
namespace {

class SavedKeys : public testing::Test {
 protected:
  // Class-wide fields outlive a single test, so they are reset both before and after it.
  SavedKeys() {
    register_game_resets();
    reset_class_wide_fields();
    engine.set_prefs(Prefs::in_memory());
  }
  ~SavedKeys() override { reset_class_wide_fields(); }

  // Searching backwards from position 0 can match only at the start, so a line that merely
  // contains the prefix is left out.
  std::vector<std::string> warnings() {
    std::vector<std::string> out;
    for (const LogLine& l : engine.log().recent())
      if (l.text.rfind("warning: ", 0) == 0) out.push_back(l.text);
    return out;
  }
  // Writes past the Saved key, straight into the store, so a test can plant values of its choice.
  void store(const std::string& key, int value) { engine.prefs().set_int(key, value); }

  Engine engine;
};

struct HostileCase {
  const Saved<int>* key;
  int stored;
  int read;
};

// The table below holds pointers to keys, so this one needs an object that outlives the table.
const Saved<int> kOwnedRunner2 = saved::purchased_car(2);

// Every value the game never writes warns; most read as the nearest it writes, a consent as not given, and
// the sound and the owned keys as they are, for their readers tell 1 from anything else.
TEST_F(SavedKeys, ValuesTheGameNeverWritesWarnOnceAndReadAsTheirKeySays) {
  // The unlocked level spans 0..49, so 50 reads as 49 and -5 as 0. A consent of 5 reads as 0, not
  // as the nearer 1, while kChildDirected turns 5 into 1. Each key listed here must have a range,
  // as the loop dereferences it.
  const HostileCase cases[] = {
      {&saved::kUnlockLevel, -5, 0},
      {&saved::kUnlockLevel, 50, 49},
      {&saved::kUnlockLevel, INT_MIN, 0},
      {&saved::kUnlockLevel, INT_MAX, 49},
      {&saved::kSelectedCar, 99, 3},
      {&saved::kSelectedCar, -1, 0},
      {&saved::kSelectedCar, 4, 3},
      {&saved::kTotalCash, INT_MIN, 0},
      {&saved::kTotalCash, -1, 0},
      {&saved::kCheckPoint, 2, 1},
      {&saved::kPersonalisedAds, 5, 0},
      {&saved::kPersonalisedAds, -1, 0},
      {&saved::kAnalyticsAllowed, 5, 0},
      {&saved::kChildDirected, 5, 1},
      {&saved::kSound, 7, 7},
      {&kOwnedRunner2, 5, 5},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.key->key + " = " + std::to_string(c.stored));
    engine.log().clear();
    store(c.key->key, c.stored);
    EXPECT_EQ(c.key->read(engine), c.read);
    EXPECT_EQ(c.key->read(engine), c.read);
    const std::string range = std::to_string(c.key->range->lo) + ".." + std::to_string(c.key->range->hi);
    EXPECT_EQ(warnings(),
              std::vector<std::string>{"warning: saved " + c.key->key + " = " + std::to_string(c.stored) +
                                       " is outside " + range + "; read as " + std::to_string(c.read)});
    // The store still holds the bad number after both reads, so only the value handed back is
    // corrected.
    EXPECT_EQ(engine.prefs().get_int(c.key->key), c.stored) << "reading repairs nothing";
  }
}

struct TextCase {
  const Saved<int>* key;
  const char* stored;
  const char* warning;
};

TEST_F(SavedKeys, TextWhereTheGameWritesANumberWarnsAndReadsAsAbsent) {
  // Even digits stored as text are refused, so "4321" reads as 0. The line break in the last value
  // must appear in the warning as a backslash and an n, so that stored text cannot begin a log
  // line of its own.
  const TextCase cases[] = {
      {&saved::kTotalCash, "4321", "warning: saved TotalCash = \"4321\" is not a number; read as 0"},
      {&saved::kAnalyticsAllowed, "1", "warning: saved consent_analytics = \"1\" is not a number; read as 0"},
      {&saved::kSound, "off\n[0.0] forged",
       "warning: saved sound = \"off\\n[0.0] forged\" is not a number; read as 0"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.key->key);
    engine.log().clear();
    engine.prefs().set_string(c.key->key, c.stored);
    EXPECT_EQ(c.key->read(engine), 0);
    EXPECT_EQ(c.key->read(engine), 0);
    EXPECT_EQ(warnings(), std::vector<std::string>{c.warning});
  }
}

TEST_F(SavedKeys, ValuesTheGameWritesAndAbsentKeysReadAsTheyAreWithoutAWarning) {
  store("unlock_level", 49);
  store("SelectedCar", 3);
  store("sound", 1);
  store("TotalCash", INT_MAX);
  store("consent_personalised_ads", 1);
  EXPECT_EQ(saved::kUnlockLevel.read(engine), 49);
  EXPECT_EQ(saved::kSelectedCar.read(engine), 3);
  EXPECT_EQ(saved::kSound.read(engine), 1);
  EXPECT_EQ(saved::kTotalCash.read(engine), INT_MAX);
  EXPECT_EQ(saved::kPersonalisedAds.read(engine), 1);
  EXPECT_EQ(saved::kCheckPoint.read(engine), 0);
  // Never stored here, this consent reads as 1, whereas text or 5 under the same key reads as 0 in
  // the tests above. Absent and unusable are separate cases.
  EXPECT_EQ(saved::kAnalyticsAllowed.read(engine), 1);
  EXPECT_EQ(saved::kGetReward.read(engine), "");
  EXPECT_TRUE(warnings().empty());
}

// Three reads give two warnings: one for -5, one for 60, and none when 60 is read again.
TEST_F(SavedKeys, ANewHostileValueWarnsAgain) {
  store("unlock_level", -5);
  saved::kUnlockLevel.read(engine);
  store("unlock_level", 60);
  saved::kUnlockLevel.read(engine);
  saved::kUnlockLevel.read(engine);
  EXPECT_EQ(warnings().size(), 2u);
}

struct RunnerCase {
  std::optional<int> stored;  // nothing: absent
  std::vector<int> owned;     // items whose owned key is 1
  int raced;
  const char* warning;  // empty: none
};

TEST_F(SavedKeys, TheRaceUsesTheSavedRunnerOnlyWhenItIsOwned) {
  // The value is clamped first and its ownership checked afterwards. With runner 3 owned, 99
  // becomes 3 and the range warning is logged; with nothing owned, 3 is refused, the result is 0
  // and the only warning names the stored 99. Runner 0 needs no owned key, so -1 ends at 0 with
  // just the range warning.
  const RunnerCase cases[] = {
      {std::nullopt, {}, 0, ""},
      {0, {}, 0, ""},
      {2, {2}, 2, ""},
      {2, {}, 0, "warning: saved SelectedCar = 2 is not an owned runner; read as 0"},
      {99, {}, 0, "warning: saved SelectedCar = 99 is not an owned runner; read as 0"},
      {99, {3}, 3, "warning: saved SelectedCar = 99 is outside 0..3; read as 3"},
      {-1, {}, 0, "warning: saved SelectedCar = -1 is outside 0..3; read as 0"},
      {4, {}, 0, "warning: saved SelectedCar = 4 is not an owned runner; read as 0"},
  };
  for (const RunnerCase& c : cases) {
    SCOPED_TRACE("SelectedCar " + (c.stored ? std::to_string(*c.stored) : std::string("absent")));
    // The cases share one engine, so each starts with a new store. Otherwise runner 2, owned in
    // the third case, would still be owned in the fourth.
    reset_class_wide_fields();
    engine.set_prefs(Prefs::in_memory());
    engine.log().clear();
    if (c.stored) store("SelectedCar", *c.stored);
    for (int item : c.owned) store("PurchasedCar" + std::to_string(item), 1);
    EXPECT_EQ(saved::selected_car(engine), c.raced);
    EXPECT_EQ(saved::selected_car(engine), c.raced);
    std::vector<std::string> want;
    // An empty text has its terminator as first character, so no warning is expected.
    if (*c.warning) want.push_back(c.warning);
    EXPECT_EQ(warnings(), want);
  }
}

TEST_F(SavedKeys, OnlyOneMarksARunnerOwned) {
  store("SelectedCar", 1);
  store("PurchasedCar1", 2);
  EXPECT_EQ(saved::selected_car(engine), 0);
}

}  // namespace
}  // namespace ps

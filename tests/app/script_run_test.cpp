/*
 * Runs short scripts against the fixture content and checks the exit code, the closing message and
 * the number of frames used. A run ends with 0 when its last line is done, 1 when a condition does
 * not hold, and 2 when a line cannot be carried out. All but the gate test go through run_script;
 * that one builds its own Runtime and ScriptPlayer, because it has to install a callback before
 * boot.
 */
#include <gtest/gtest.h>

#include "engine/builtins.h"
#include "tests/app/fixture_run.h"
#include "tests/support/case_names.h"

namespace ps {
namespace {

using test::run_script;

// The fixture has more than one object called play. The press reaches the active one and raises
// amount to 1, yet `expect inactive play` still holds, because that line looks at another.
TEST(ScriptRun, PressGoesToTheActiveControlWhileConditionsLookAtTheFirstOfTheName) {
  auto r = run_script(
      "expect scene Splash\n"
      "press play\n"
      "expect field counter Probe amount = 1\n"
      "expect inactive play\n"
      "expect text title = \"fixture\"\n"
      "expect anim counter kaka = 3\n"
      "expect anim counter kaka >= 2.9995\n"
      "expect timescale = 1\n"
      "expect logcount \"nothing like this\" = 0\n"
      "expect not interactable locked\n");
  EXPECT_EQ(r.code, 0) << r.message;
}

TEST(ScriptRun, WaitAdvancesFixedFramesAndPressTakesTwo) {
  EXPECT_EQ(run_script("wait 1").frames, 60u);
  // Half a second is 30 frames and the press adds one for down and one for up, so 32.
  EXPECT_EQ(run_script("wait 0.5\npress play").frames, 32u);
  EXPECT_EQ(run_script("until field counter Probe amount = 0").frames, 0u);
}

TEST(ScriptRun, SavedValuesAreFixturesAndConditions) {
  auto r = run_script(
      "expect nopref TotalCash\n"
      "setpref TotalCash 600\n"
      "expect pref TotalCash >= 600\n"
      "expect pref TotalCash < 601\n"
      "setpref GetReward \"true\"\n"
      "expect pref GetReward = \"true\"\n"
      "expect not nopref GetReward\n");
  EXPECT_EQ(r.code, 0) << r.message;
}

TEST(ScriptRun, FaultsCountWhatTheGameLogged) {
  // The run goes on after a fault, and the count is of the whole run: the second press brings it
  // to 2 or more.
  auto r = run_script("expect faults = 0\npress break\nexpect faults = 1\npress break\nexpect faults >= 2");
  EXPECT_EQ(r.code, 0) << r.message;
}

TEST(ScriptRun, UntilGivesUpOnTheFrameItsTimeRunsOut) {
  // These times are whole numbers of frames, 0, 30 and 120, so the cast below drops nothing. The
  // script never presses play, so amount stays 0 and the limit is what ends each run.
  for (double seconds : {0.0, 0.5, 2.0}) {
    auto r = run_script("until field counter Probe amount = 5 within " + show_number(seconds));
    EXPECT_EQ(r.code, 1) << r.message;
    EXPECT_EQ(r.frames, static_cast<std::uint64_t>(seconds * 60)) << seconds;
  }
}

// The page performs a script's pointers with real touches: while its gate has not given a pointer, the line
// waits, and the player itself applies none, so nothing is pressed twice.
TEST(ScriptRun, AGateGivesThePointersOfPressDownAndUpAndTheLineWaitsForIt) {
  types().add<test::Probe>();
  RuntimeOptions ro;
  ro.content_dir = test::fixture_dir();
  Runtime rt(ro);
  Script script = parse_script(
      "press play\nexpect field counter Probe amount = 1\ndown play\nup play\nwait 0.1\nexpect field counter "
      "Probe amount = 2\n",
      "t.script");
  // This must come before the player is built, since the script is moved into it and cannot be
  // relied on afterwards.
  ScriptPlayer::run_prelude(rt, script);
  Autoplay bot(rt);
  ScriptPlayer player(rt, std::move(script), bot);
  std::vector<std::string> given, heard;
  int asked = 0;
  player.set_pointer_gate([&](const std::string& name, Button& control, PointerPhase phase, bool tap) {
    // Asks 1 and 2 are refused and ask 3 is granted, and the same again for each later pointer.
    // Only granted asks reach given, so a line that asked again after true would show up there
    // twice.
    if (++asked % 3 != 0) return false;  // a touch takes its time to come
    given.push_back(name + (tap ? " tap" : phase == PointerPhase::Down ? " down" : " up"));
    rt.pointer(control, phase);
    // A tap stands for the whole press, so the gate applies the release as well; `down` and `up`
    // come as separate asks.
    if (tap) rt.pointer(control, PointerPhase::Up);
    return true;
  });
  const Connection heard1 = rt.add_input_listener([&](std::uint64_t, const InputEvent& e) {
    // This script causes only pointer events, so whatever is not a down is an up.
    heard.push_back(e.target + (e.kind == InputEvent::Kind::PointerDown ? " down" : " up"));
  });
  rt.boot();
  while (!rt.finished()) rt.step();
  EXPECT_EQ(rt.exit_code(), 0) << rt.finish_message();
  // Three grants make four events, as the tap counts as down and up. Had the player pressed too,
  // heard would be longer.
  EXPECT_EQ(given, (std::vector<std::string>{"play tap", "play down", "play up"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"menupanel/play down", "menupanel/play up",
                                             "menupanel/play down", "menupanel/play up"}));
}

// Every comparison at its bound, just below and just above it, as a script line reads it.
TEST(ScriptRun, EachComparisonHoldsExactlyWhereItShould) {
  struct Row {
    const char* op;
    bool below, at, above;
  };
  const Row table[] = {{"=", false, true, false},
                       {"<", true, false, false},
                       {">", false, false, true},
                       {"<=", true, true, false},
                       {">=", false, true, true}};
  for (const Row& row : table)
    for (auto [saved, holds] : {std::pair{599, row.below}, {600, row.at}, {601, row.above}}) {
      // For `<=` and 601 the line is `expect pref TotalCash <= 600`, holds is false and the run
      // must end with 1.
      const std::string line = std::string("expect pref TotalCash ") + row.op + " 600";
      auto r = run_script("setpref TotalCash " + std::to_string(saved) + "\n" + line);
      EXPECT_EQ(r.code, holds ? 0 : 1) << "TotalCash " << saved << ", `" << line << "`: " << r.message;
    }
}

struct Failing {
  const char* script;
  int code;
  const char* message;
};

std::string_view case_label(const Failing& c) {
  return test::without_location(c.message);
}
void PrintTo(const Failing& c, std::ostream* os) {
  *os << testing::PrintToString(std::string(c.script));
}

class ScriptRunFailures : public testing::TestWithParam<Failing> {};

TEST_P(ScriptRunFailures, EndWithTheLineAndWhatWasFound) {
  auto r = run_script(GetParam().script);
  EXPECT_EQ(r.code, GetParam().code);
  EXPECT_EQ(r.message, GetParam().message);
}

// Missing objects show the difference between the codes: `expect active nowhere` is a condition
// that fails, so 1, while `press nothing` has no control to act on, so 2. An unknown field or
// component type gives 2 even inside `expect`, because the question itself has no answer.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptRunFailures,
    testing::Values(
        Failing{"expect scene MainMenu", 1, "t.script:1: `expect scene MainMenu`: failed; scene is Splash"},
        Failing{"wait 0\nexpect active play", 1,
                "t.script:2: `expect active play`: failed; play is inactive"},
        Failing{"until field counter Probe amount = 5 within 0.5", 1,
                "t.script:1: `until field counter Probe amount = 5 within 0.5`: did not hold within 0.5 s; "
                "Probe.amount on counter is 0"},
        Failing{"press break\nexpect faults = 0", 1,
                "t.script:2: `expect faults = 0`: failed; faults is 1; the last: fault in Probe.boom on "
                "'faulty': "
                "object reference is empty"},
        Failing{"expect pref TotalCash = 3", 1,
                "t.script:1: `expect pref TotalCash = 3`: failed; pref TotalCash is not set"},
        Failing{"setpref k \"x\"\nexpect pref k = 3", 1,
                "t.script:2: `expect pref k = 3`: failed; pref k is the text \"x\""},
        Failing{"expect text title = \"Level 1\"", 1,
                "t.script:1: `expect text title = \"Level 1\"`: failed; text is \"fixture\""},
        Failing{"expect active nowhere", 1,
                "t.script:1: `expect active nowhere`: failed; no object named 'nowhere' in scene Splash"},
        Failing{"press locked", 2,
                "t.script:1: `press locked`: control 'menupanel/locked' is not interactable"},
        Failing{"press delayed", 2, "t.script:1: `press delayed`: 'delayed' is not a control"},
        Failing{"press nothing", 2, "t.script:1: `press nothing`: no object named 'nothing' in scene Splash"},
        Failing{"expect field counter Probe speed = 1", 2,
                "t.script:1: `expect field counter Probe speed = 1`: 'Probe' has no field 'speed'"},
        Failing{"expect field counter Wheel speed = 1", 2,
                "t.script:1: `expect field counter Wheel speed = 1`: unknown component type 'Wheel'"},
        Failing{"ads primary fill 2", 2,
                "t.script:1: `ads primary fill 2`: ad setting fill 2: fill is a share between 0 and 1"},
        Failing{"ads tertiary fill 0", 2,
                "t.script:1: `ads tertiary fill 0`: unknown ad network \"tertiary\" (primary or secondary)"}),
    test::CaseNames{});

}  // namespace
}  // namespace ps

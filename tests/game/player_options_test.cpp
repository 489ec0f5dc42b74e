/*
 * Writes options through write_player_options and reads them back through player_options, over a
 * store on disk that a test can close and reopen. Each test calls open_store itself, because the
 * fixture only prepares an empty directory; that lets a test plant a file there first. Errors
 * reported by the store are collected in a list for the test to check.
 */
#include "game/player_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/statics.h"
#include "game/resets.h"
#include "tests/support/temp_path.h"

namespace ps {
namespace {

class Options : public testing::Test {
 protected:
  Options() {
    register_game_resets();
    reset_class_wide_fields();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  // The in-memory store replaces the one on disk before the directory goes, since some platforms
  // refuse to delete a file that is still open.
  ~Options() override {
    reset_class_wide_fields();
    engine.set_prefs(Prefs::in_memory());
    std::filesystem::remove_all(dir);
  }

  // The old store lets go of its lock before the new one opens, as a new launch would find it.
  void open_store() {
    engine.set_prefs(Prefs::in_memory());
    engine.set_prefs(Prefs::open(dir, [this](const std::string& line) { errors.push_back(line); }));
  }

  std::filesystem::path dir = test::test_temp_path("options");
  // Declared before engine, so it is destroyed after it: the store's error callback holds this
  // fixture and appends here.
  std::vector<std::string> errors;
  Engine engine;
};

TEST_F(Options, AFreshStoreReadsTheDefaults) {
  open_store();
  EXPECT_EQ(player_options(engine), PlayerOptions{});
}

TEST_F(Options, WrittenOptionsAreReadBackAfterTheStoreReopens) {
  open_store();
  PlayerOptions o;
  o.music_volume = 30;
  o.effects_volume = 0;
  o.vibration = false;
  o.reduced_motion = true;
  o.larger_text = true;
  write_player_options(engine, o);
  open_store();
  EXPECT_EQ(player_options(engine), o);
}

TEST_F(Options, FullscreenIsThePlatformsOwnState) {
  open_store();
  bool screen = false;
  int asked = 0;
  // The getter and setter stand in for the platform's screen. The setter counts its calls, so
  // writing the same options twice must leave asked at 1.
  engine.device().set_screen([&] { return screen; },
                             [&](bool on) {
                               ++asked;
                               screen = on;
                             });
  PlayerOptions o = player_options(engine);
  o.fullscreen = true;
  write_player_options(engine, o);
  EXPECT_TRUE(screen);
  write_player_options(engine, o);
  EXPECT_EQ(asked, 1);
  screen = false;  // the player left fullscreen by the platform's own way (Esc on the page)
  EXPECT_FALSE(player_options(engine).fullscreen);
}

// Volumes clamp to 0..100, so 250 reads as 100 and -4 as 0. A switch stored as 7 reads as on.
TEST_F(Options, ValuesTheGameNeverWritesReadAsTheNearestItDoes) {
  open_store();
  engine.prefs().set_int("option_music_volume", 250);
  engine.prefs().set_int("option_effects_volume", -4);
  engine.prefs().set_int("option_reduced_motion", 7);
  engine.prefs().set_string("option_vibration", "yes");
  const PlayerOptions o = player_options(engine);
  EXPECT_EQ(o.music_volume, 100);
  EXPECT_EQ(o.effects_volume, 0);
  EXPECT_TRUE(o.reduced_motion);
  EXPECT_TRUE(o.vibration);
}

TEST_F(Options, ADamagedStoreIsKeptAsideAndTheOptionsStartOver) {
  {
    // The inner scope closes the file, so its bytes are written out before the store opens it.
    std::ofstream f(dir / "prefs.db", std::ios::binary);
    f << std::string(8192, 'x');
  }
  open_store();
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db.damaged-1"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(player_options(engine), PlayerOptions{});
  PlayerOptions o;
  o.music_volume = 50;
  write_player_options(engine, o);
  // Reopening proves that the replacement store is on disk too, not just in memory.
  open_store();
  EXPECT_EQ(player_options(engine).music_volume, 50);
}

}  // namespace
}  // namespace ps

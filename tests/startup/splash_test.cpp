/*
 * Checks the timed move from the splash scene to the main menu, and the preparation of the intro
 * video. The splash tests write small scene files to a scratch directory, register them under the
 * game's scene names and count frames at 60 a second to pin down when the menu loads. The video
 * tests load a scene from text and replace the shared VideoPlayer backend with a lambda, which
 * must be in place before the first frame runs the start handlers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/scenes.h"
#include "startup/all_ads_initialize.h"
#include "startup/loadmain.h"
#include "startup/videostream.h"
#include "tests/ads/sim_world.h"
#include "tests/support/temp_path.h"

namespace ps::test {
namespace {

class SplashTest : public SimWorld {
 protected:
  SplashTest() {
    dir = test_temp_path("ps_splash");
    std::filesystem::create_directories(dir);
    std::string boot = boot_scene_text();
    // The last "]}" closes the top-level objects array, so the new object, with its leading comma,
    // becomes the array's last entry. The array must already hold an object for that comma to be
    // valid.
    boot.insert(boot.rfind("]}"), R"(,{"name":"splash","components":[{"type":"loadmain"}]})");
    write("boot.json", boot);
    write("menu.json", R"({"objects":[]})");
    // Tests load scenes by index, so the order of these calls has to agree with the indices in the
    // scene constants.
    engine.scenes().add(std::string(scenes::kSplash.name), dir / "boot.json");
    engine.scenes().add(std::string(scenes::kMainMenu.name), dir / "menu.json");
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // engine reads it.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  std::filesystem::path dir;
};

TEST_F(SplashTest, TheMenuLoadsThreeSecondsOfGameTimeAfterTheBootSceneStarts) {
  engine.clock().set_time_scale(0.01f);  // left slow by a race; the boot scene puts it back
  engine.load_scene_now(scenes::kSplash.index);
  // The first frame starts the wait and 3 s are 180 frames more, so the menu is due in frame 181.
  // At a time scale left at 0.01 it would take 100 times as long.
  frames(180);  // the scene starts in the first frame
  EXPECT_EQ(engine.scene_index(), scenes::kSplash.index);
  frames(1);
  EXPECT_EQ(engine.scene_name(), scenes::kMainMenu.name);
}

TEST_F(SplashTest, GoingHomeShowsTheBootSceneAndReachesTheMenuAgain) {
  engine.load_scene_now(scenes::kSplash.index);
  frames(181);
  ASSERT_EQ(engine.scene_index(), scenes::kMainMenu.index);
  engine.load_scene(scenes::kSplash.index);
  frames(1);  // loaded at the end of this frame, started in the next
  frames(180);
  EXPECT_EQ(engine.scene_index(), scenes::kSplash.index);
  frames(1);
  EXPECT_EQ(engine.scene_index(), scenes::kMainMenu.index);
  // The menu scene has no objects, so the manager found here has outlived its own scene, and the
  // second boot has not left another.
  EXPECT_EQ(engine.find_all("AdsManager").size(), 1u);
}

TEST_F(SplashTest, LeavingTheBootSceneEarlyDropsTheMenuLoad) {
  engine.scenes().add(std::string(scenes::kRace.name), dir / "menu.json");
  engine.load_scene_now(scenes::kSplash.index);
  seconds(1);
  engine.load_scene(scenes::kRace.index);
  // About 2 s of the wait were left, so 5 s is long enough for a surviving menu load to show
  // itself.
  seconds(5);
  EXPECT_EQ(engine.scene_name(), scenes::kRace.name);
}

TEST_F(SplashTest, TheBootBehavioursLoadNextSceneLoadsTheMainMenuByName) {
  engine.load_scene_now(scenes::kSplash.index);
  auto& boot = engine.find("boot")->require_component<AllAdsInitialize>();
  // The operation is looked up by its registered name, so this also covers its registration. The
  // scene changes at the end of the next frame.
  boot.type().op("LoadNextScene")->call(boot, 0);
  frames(1);
  EXPECT_EQ(engine.scene_name(), scenes::kMainMenu.name);
}

class IntroVideoTest : public SimWorld {
 protected:
  // The backend is shared by all players, and a test's lambda may capture its local variables by
  // reference. Left installed, it would refer to variables that no longer exist.
  ~IntroVideoTest() override { VideoPlayer::backend() = nullptr; }
  // The reference is pasted in as raw JSON, so callers pass a quoted name or null.
  void load_intro(const char* player_ref) {
    engine.load_scene_text(std::string(R"({"objects":[
      {"name":"screen","components":[{"type":"VideoPlayer","clip":"intro.clip"}]},
      {"name":"intro","components":[{"type":"videostream","videoplayer":)") +
                               player_ref + "}]}]}",
                           "intro.json");
  }
  VideoPlayer& player() { return engine.find("screen")->require_component<VideoPlayer>(); }
};

TEST_F(IntroVideoTest, StartingPreparesTheClipWithoutPlayingIt) {
  std::vector<std::string> asked;
  VideoPlayer::backend() = [&](const std::string& clip, std::string&) {
    asked.push_back(clip);
    return true;
  };
  load_intro(R"("screen")");
  EXPECT_FALSE(player().is_prepared());
  frames(1);
  EXPECT_TRUE(player().is_prepared());
  EXPECT_FALSE(player().is_playing());
  frames(10);
  // One entry after 11 frames shows that the clip is prepared once, not on each frame.
  EXPECT_EQ(asked, std::vector<std::string>{"intro.clip"});
}

TEST_F(IntroVideoTest, AClipThatFailsStaysUnpreparedAndSaysSo) {
  VideoPlayer::backend() = [](const std::string&, std::string& error) {
    error = "cannot open";
    return false;
  };
  load_intro(R"("screen")");
  frames(1);
  EXPECT_FALSE(player().is_prepared());
  EXPECT_EQ(logged("video clip 'intro.clip' could not be prepared: cannot open"), 1u);
}

TEST_F(IntroVideoTest, AMissingPlayerIsAFaultOfThatHandlerOnly) {
  load_intro("null");
  frames(1);
  EXPECT_EQ(faults(), 1u);
  // A second frame adds no fault, because the start handler is not run again.
  frames(1);
  EXPECT_EQ(faults(), 1u);
}

}  // namespace
}  // namespace ps::test

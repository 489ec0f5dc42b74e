// What the registration list installs: every folder's class-wide resets, and the live ad manager.
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/all_ads_functions.h"
#include "app/runtime/runtime.h"
#include "frontend/menu_manager.h"
#include "game/menu_statics.h"
#include "race/game_manager.h"
#include "race/path_input_demo.h"
#include "race/race_result.h"
#include "racers/crown.h"
#include "racers/finish.h"
#include "racers/oppocontrol.h"
#include "racers/playercontrol.h"
#include "startup/all_ads_initialize.h"

namespace ps {
namespace {

// The first runtime of a process, after class-wide fields were left changed: each must start over.
TEST(FreshLaunch, EveryFoldersClassWideFieldsStartOver) {
  // Each value differs from the one expected below, or the test would prove nothing: the level is
  // 7 and must return to 0, and flags that start true are set to false. The crossing makes the
  // race result decided.
  MenuStatics::CurrentLevel = 7;
  MenuManager::IsSound = false;
  AllAdsInitialize::initializeOnce = false;
  AllAdsFunctions::BannerAtLeft = true;
  GameManager::score = 5;
  GameManager::isrunning = true;
  PathInputDemo::speedupcar = true;
  RaceResult::cross(RaceSide::Opponent);
  playercontrol::isPlayer = true;
  oppocontrol::isOPP2 = true;
  crown::isOp1 = true;

  RuntimeOptions ro;
  ro.content_dir = std::filesystem::path(PS_SOURCE_DIR) / "tests/app/fixture";
  // Constructing the runtime must be enough to reset the fields; neither boot nor a step follows.
  Runtime rt(ro);

  EXPECT_EQ(MenuStatics::CurrentLevel, 0);
  EXPECT_TRUE(MenuManager::IsSound);
  EXPECT_TRUE(AllAdsInitialize::initializeOnce);
  EXPECT_FALSE(AllAdsFunctions::BannerAtLeft);
  EXPECT_EQ(GameManager::score, 0);
  EXPECT_FALSE(GameManager::isrunning);
  EXPECT_FALSE(PathInputDemo::speedupcar);
  EXPECT_FALSE(RaceResult::decided());
  EXPECT_FALSE(playercontrol::isPlayer);
  EXPECT_FALSE(oppocontrol::isOPP2);
  EXPECT_FALSE(crown::isOp1);
}

// Uses the game's own content folder instead of the fixture. After boot and one step it compares
// addresses, so ad_instance() has to give the same object as AllAdsFunctions::Instance(), not
// merely an equal one.
TEST(FreshLaunch, ScreensReachTheLiveAdManager) {
  RuntimeOptions ro;
  ro.content_dir = std::filesystem::path(PS_SOURCE_DIR) / "content";
  Runtime rt(ro);
  rt.boot();
  rt.step();
  EXPECT_EQ(&ad_instance(), &AllAdsFunctions::Instance());
}

}  // namespace
}  // namespace ps

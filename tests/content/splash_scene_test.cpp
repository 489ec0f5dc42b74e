#include <filesystem>
#include <regex>

#include "engine/video_player.h"
#include "startup/videostream.h"
#include "tests/content/content_fixture.h"

namespace ps::test {
namespace {

class SplashScene : public ContentScene {
 protected:
  void SetUp() override {
    ContentScene::SetUp();
    engine.load_scene_now(0);
  }
  std::string field(const std::string& path, const std::string& type, const std::string& name) {
    Component* c = object(path).get_component(type);
    if (!c) throw std::runtime_error(path + " has no " + type);
    const FieldInfo* f = c->type().field(name);
    if (!f) throw std::runtime_error(type + " has no field " + name);
    return f->show(*c);
  }
};

TEST_F(SplashScene, HoldsTheAdManagerTheBootStartUpAndTheSplashLoader) {
  EXPECT_NE(object("ads").get_component("AllAdsFunctions"), nullptr);
  EXPECT_NE(object("splash").get_component("loadmain"), nullptr);
  EXPECT_NE(object("boot").get_component("AllAdsInitialize"), nullptr);
}

TEST_F(SplashScene, EveryBootIdComesFromTheSettings) {
  const std::pair<const char*, const char*> ids[] = {
      {"appId", "ads.primary.app_id"},
      {"BannerId", "ads.primary.banner"},
      {"RectangleID", "ads.primary.rectangle"},
      {"RectangleQuitID", "ads.primary.rectangle_quit"},
      {"RectanglePauseID", "ads.primary.rectangle_pause"},
      {"RectangleWinLoseID", "ads.primary.rectangle_winlose"},
      {"NativeID", "ads.primary.native"},
      {"NativeExtraID", "ads.primary.native_extra"},
      {"cSmartBanner", "ads.primary.custom_left"},
      {"cSmartBannerRight", "ads.primary.custom_right"},
      {"InterstitialId", "ads.primary.interstitial"},
      {"InterstitialExtraId", "ads.primary.interstitial_extra"},
      {"secondaryID", "ads.secondary.game_id"},
      {"primaryRewardedVideo", "ads.primary.rewarded"},
      {"push_app_id", "push.app_id"},
  };
  for (auto [name, key] : ids) {
    std::string value = field("boot", "AllAdsInitialize", name);
    EXPECT_FALSE(value.empty()) << name;
    EXPECT_EQ(value, settings.require(key)) << name;
  }
  EXPECT_TRUE(std::regex_match(settings.require("push.app_id"),
                               std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
}

TEST_F(SplashScene, TheIntroScreenPreparesOurClip) {
  auto& player = component<VideoPlayer>("intro");
  EXPECT_EQ(&component<videostream>("intro").videoplayer.get(), &player);
  EXPECT_TRUE(std::filesystem::is_regular_file(content_dir() / player.clip)) << player.clip;
}

}  // namespace
}  // namespace ps::test

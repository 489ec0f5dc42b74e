/*
 * Loads scene 0 and checks its start-up objects, the ids handed to the boot component and the
 * intro clip. Component fields are read as text through the type information of each component, so
 * the tests can walk over them without naming them one by one. Those texts are matched against the
 * values in the settings, which ties the scene to the settings file. Nothing is started or played.
 */
#include <filesystem>
#include <regex>
#include <set>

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
  // Reads one field as text by the names of its object, component type and field. Each failed
  // lookup throws with the missing name, so a renamed field does not end in a null access.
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

// Each id of the boot start-up is one of the deployment settings, and no two share one.
TEST_F(SplashScene, EveryBootIdComesFromTheSettings) {
  Component& boot = *object("boot").get_component("AllAdsInitialize");
  std::set<std::string> from_settings, used;
  for (const auto& key : settings.keys()) from_settings.insert(settings.require(key));
  // Counted because the loop skips fields without scene_set: a field that lost the mark would
  // otherwise drop out of the checks unnoticed.
  int ids = 0;
  for (const FieldInfo& f : boot.type().fields) {
    if (!f.scene_set) continue;
    ++ids;
    std::string value = f.show(boot);
    EXPECT_TRUE(from_settings.count(value)) << f.name << " = " << value;
    // insert() reports false in `second` when the value is already in the set, which means an
    // earlier field holds the same one.
    EXPECT_TRUE(used.insert(value).second) << f.name << " repeats " << value;
  }
  // The application id, twelve unit ids, the secondary game id, the push app id, the secondary test mode.
  EXPECT_EQ(ids, 16);
  EXPECT_EQ(field("boot", "AllAdsInitialize", "secondary_test_mode"), "false");
  EXPECT_EQ(settings.require("ads.secondary.test_mode"), "false");
  // regex_match has to cover the whole string, so extra characters around the five groups fail,
  // and so do upper-case letters.
  EXPECT_TRUE(std::regex_match(settings.require("push.app_id"),
                               std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
  EXPECT_EQ(field("boot", "AllAdsInitialize", "push_app_id"), settings.require("push.app_id"));
  EXPECT_EQ(field("boot", "AllAdsInitialize", "appId"), settings.require("ads.primary.app_id"));
}

TEST_F(SplashScene, TheIntroScreenPreparesOurClip) {
  auto& player = component<VideoPlayer>("intro");
  EXPECT_EQ(&component<videostream>("intro").videoplayer.get(), &player);
  // The clip's path is relative to the content directory. Only the presence of a regular file is
  // checked, not whether it can be decoded.
  EXPECT_TRUE(std::filesystem::is_regular_file(content_dir() / player.clip)) << player.clip;
}

}  // namespace
}  // namespace ps::test

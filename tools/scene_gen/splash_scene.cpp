/*
 * Writes the first scene as JSON text and collects it with the other two for the generator. Each
 * root object is built as an Obj, finished with done() and pushed in file order, then scene()
 * wraps the list and dump() turns it into text. The ids in the boot component are written as
 * setting references, so the generated file holds keys and not the values behind them.
 */
#include "tools/scene_gen/scenes.h"

#include "game/scenes.h"
#include "tools/scene_gen/ui.h"

namespace ps::gen {

namespace {

// The boot start-up's ids, field by field, from the deployment settings.
Json boot() {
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
  Json c = comp("AllAdsInitialize");
  // Each id becomes {"setting": key}; a new id needs only a row in the table above.
  for (auto [field, key] : ids) c.set(field, setting(key));
  c.set("secondary_test_mode", setting("ads.secondary.test_mode"));
  return c;
}

}  // namespace

std::string splash_scene() {
  Json::Items roots;
  Obj ads("ads");
  ads.add(comp("AllAdsFunctions"));
  roots.push_back(std::move(ads).done());
  Obj start("boot");
  start.add(boot());
  roots.push_back(std::move(start).done());
  Obj splash("splash");
  splash.add(comp("loadmain"));
  roots.push_back(std::move(splash).done());
  Obj camera("camera");
  camera.add(comp("Camera", {{"background", Vec3{0.05f, 0.06f, 0.1f}}}));
  roots.push_back(std::move(camera).done());

  // The intro screen: the clip plays on a full-screen surface once it is prepared.
  Obj intro = panel("intro", true, 1);
  // The videostream component points at "intro", the name of this same panel, so renaming the
  // panel means changing that string too.
  intro.add(comp("Image", {{"sprite", "video"}}))
      .add(comp("VideoPlayer", {{"clip", "intro.clip"}, {"play_on_prepare", true}}))
      .add(comp("videostream", {{"videoplayer", "intro"}}));
  // The title sits 15% up the screen in both layouts: 108 pixels up on the 720-high one and 192 on
  // the 1280-high one. The tall spot is narrower, since 800 would not fit a width of 720.
  intro.child(label("title",
                    both({{0.5f, 0.15f, 0}, {}, {800, 90, 0}}, {{0.5f, 0.15f, 0}, {}, {640, 100, 0}}),
                    "PATHSPRINT", 64));
  roots.push_back(std::move(intro).done());
  return scene(std::move(roots)).dump();
}

std::vector<SceneText> all_scenes() {
  // File names come from the game's own scene constants, so they are not spelled out a second time
  // here.
  return {{std::string(scenes::kSplash.file), splash_scene()},
          {std::string(scenes::kMainMenu.file), menu_scene()},
          {std::string(scenes::kRace.file), race_scene()}};
}

}  // namespace ps::gen

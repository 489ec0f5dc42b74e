// Test world for the menu scene: the menu panels, level buttons and the store, with the ad manager
// replaced by a double that records what the screens ask of it.
#pragma once

#include <string>
#include <vector>

#include "frontend/car_selection.h"
#include "frontend/frontend_types.h"
#include "frontend/menu_manager.h"
#include "tests/ads/sim_world.h"
#include "tests/support/recording_ads.h"

namespace ps::test {

// Level buttons level_0 .. level_{n-1}; store items priced 0, 100, 500, 1000.
inline std::string menu_scene_text(int level_buttons,
                                   const std::string& more_url = "https://example.org/more") {
  // The names serve twice: as the child objects of the level panel and, with the panel's path in
  // front, as the references in the menu's button list. Both lists keep the same order, so index i
  // in the menu is level_i. The first entry takes no comma, and zero buttons give two empty lists.
  std::string buttons, refs;
  for (int i = 0; i < level_buttons; ++i) {
    std::string name = "level_" + std::to_string(i);
    buttons += std::string(i ? "," : "") + R"({"name":")" + name + R"(","components":[{"type":"Button"}]})";
    refs += std::string(i ? "," : "") + "\"levelpanel/" + name + "\"";
  }
  // Item i pairs model_i, the picture name pic<i> and prices[i], so tests can work out the names
  // from the index.
  std::string models, items;
  const int prices[] = {0, 100, 500, 1000};
  for (int i = 0; i < 4; ++i) {
    std::string n = std::to_string(i);
    // Each model begins with a comma because the models follow notEnoughCash in the panel's child
    // list. Their z of 5 is neither the parking point (-10) nor the display spot (0), so a test
    // can tell when the store has moved one.
    models += R"(,{"name":"model_)" + n + R"(","position":[)" + n +
              R"(,0,5],"components":[{"type":"CarRotation"}]})";
    items += std::string(i ? "," : "") + R"({"Car":"storepanel/model_)" + n + R"(","CarProperties":"pic)" +
             n + R"(","CarPrice":)" + std::to_string(prices[i]) + "}";
  }
  // The store panel starts inactive, so the store is first shown when play() is pressed. The music
  // survives scene changes, which lets tests look at it after the race has loaded. Both sounds are
  // marked to play on awake, so a silent click means that the menu stopped it.
  return R"({"objects":[
    {"name":"menu_music","survive":true,"components":[{"type":"AudioSource","loop":true,"length":100,"play_on_awake":true}]},
    {"name":"click","components":[{"type":"AudioSource","length":0.2,"play_on_awake":true}]},
    {"name":"menupanel"},
    {"name":"storepanel","active":false,"components":[{"type":"CarSelection","point1":"storepanel/park",
      "point2":"storepanel/spot","CarProperties":"storepanel/props","CarPrice":"storepanel/CarPrice",
      "Lock":"storepanel/Lock","Car":[)" +
         items + R"(],"buy":"storepanel/buy","select":"storepanel/select","leftbtn":"storepanel/left",
      "rightbtn":"storepanel/right","TotalCash":"storepanel/TotalCash","notEnoughCash":"storepanel/notEnoughCash"}],
     "children":[
      {"name":"park","position":[0,0,-10]},{"name":"spot","position":[0,0,0]},
      {"name":"props","components":[{"type":"Image"}]},{"name":"CarPrice","components":[{"type":"TextLabel"}]},
      {"name":"Lock"},{"name":"buy","components":[{"type":"Button"}]},{"name":"select","components":[{"type":"Button"}]},
      {"name":"left","components":[{"type":"Button"}]},{"name":"right","components":[{"type":"Button"}]},
      {"name":"TotalCash","components":[{"type":"TextLabel"}]},{"name":"notEnoughCash","active":false})" +
         models + R"(]},
    {"name":"levelpanel","active":false,"children":[)" +
         buttons + R"(]},
    {"name":"loading","active":false},
    {"name":"privacypanel","active":false},
    {"name":"exitpanel","active":false},
    {"name":"sound","components":[{"type":"Image"},{"type":"Button"}]},
    {"name":"mm","components":[{"type":"MenuManager","levelpanel":"levelpanel","loading":"loading",
      "menupanel":"menupanel","storepanel":"storepanel","privacypanel":"privacypanel","exitpanel":"exitpanel",
      "levelsbtn":[)" +
         refs + R"(],"menu":"menu_music","buttonclick":"click","Soundbtn":"sound",
      "SoundOnOff":["sound_on","sound_off"],"more_games_url":")" +
         more_url + R"(","rate_url":"https://example.org/rate"}]}
  ]})";
}

// Base for tests that use the menu without real ads. Tests may preset prefs or replace the store
// before load_menu(), since nothing is loaded during construction.
class MenuWorld : public SimWorld {
 protected:
  // Scene text names components by type, so the types have to be registered before the first load.
  MenuWorld() { register_frontend_types(types()); }

  void load_menu(int level_buttons = 6, const std::string& more_url = "https://example.org/more") {
    engine.load_scene_text(menu_scene_text(level_buttons, more_url), "menu.json");
  }
  // Looked up afresh on each call, because loading the menu again builds new objects; a reference
  // kept across load_menu() would point to the old one. The lookup result is used unchecked, so a
  // menu must be loaded first.
  MenuManager& menu() { return engine.find("mm")->require_component<MenuManager>(); }
  CarSelection& store() { return engine.find("storepanel")->require_component<CarSelection>(); }
  // True only when the object and its parents are active: "buy" counts as hidden while the store
  // panel is closed, whatever its own flag says.
  bool active(const std::string& name) { return engine.find(name)->active_in_hierarchy(); }
  const std::string& text(const std::string& name) {
    return engine.find(name)->require_component<TextLabel>().text;
  }
  // An absent key reads as 0, so a test that must tell it from a saved 0 uses has_key.
  int pref(std::string_view key) { return engine.prefs().get_int(key); }

  // Declared before ads_scope, which refers to it: members are destroyed in reverse order, so the
  // scope ends while the double still exists.
  RecordingAds ads;
  ScopedAdManager ads_scope{ads};
};

}  // namespace ps::test

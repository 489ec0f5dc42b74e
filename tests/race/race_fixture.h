// Shared by the race and racers tests: recording doubles of the ad manager and analytics, a fixture that
// installs them with a fresh engine and store, and a generator of small race scenes.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "engine/builtins.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/statics.h"
#include "game/menu_statics.h"
#include "game/saved.h"
#include "game/scenes.h"
#include "race/race_types.h"
#include "racers/racers_types.h"
#include "services/services.h"
#include "tests/support/probe.h"
#include "tests/support/temp_path.h"

namespace ps::test {

class RecordingAds : public AdManager {
 public:
  std::vector<std::string> calls;

#define PS_RECORD(op)     \
  void op() override {    \
    calls.push_back(#op); \
  }
  PS_RECORD(showBanner)
  PS_RECORD(hideBanner)
  PS_RECORD(showRectangle)
  PS_RECORD(hideRectangle)
  PS_RECORD(showRectangleQuit)
  PS_RECORD(hideRectangleQuit)
  PS_RECORD(showRectanglePause)
  PS_RECORD(hideRectanglePause)
  PS_RECORD(showRectangleWinLose)
  PS_RECORD(hideRectangleWinLose)
  PS_RECORD(showNative)
  PS_RECORD(hideNative)
  PS_RECORD(showNativeExtra)
  PS_RECORD(hideNativeExtra)
  PS_RECORD(showbaraBanner)
  PS_RECORD(hidebaraBanner)
  PS_RECORD(showbaraBannerRight)
  PS_RECORD(hidebaraBannerRight)
  PS_RECORD(ShowInterstitail)
  PS_RECORD(ShowInterstitailExtra)
  PS_RECORD(HidePrimaryInterstitial)
  PS_RECORD(HidePrimaryInterstitialExtra)
  PS_RECORD(ShowPrimaryRewarded)
  PS_RECORD(showSecondaryInterstitial)
  PS_RECORD(showSecondaryOrPrimaryInterstitial)
  PS_RECORD(showSecondaryOrRewardedInterstitial)
  PS_RECORD(ShowSecondaryRewarded)
#undef PS_RECORD
};

class RecordingAnalytics : public Analytics {
 public:
  std::vector<std::string> events;
  void log_event(std::string_view name) override { events.emplace_back(name); }
};

// What the generated race scene holds. Every level i has a level object lvl_i with opponents
// lvl_i/oppoch1.. and a straight 20-unit level path path_i along +Z (a 4 s timeline at speed 5).
struct SceneLayout {
  int levels = 1;
  int opponents = 3;    // opponents placed in every level
  bool racers = false;  // runner and opponent behaviours, colliders and a finish line at z = 20
  std::string extra;    // further objects, as JSON object texts separated by commas
};

inline SceneLayout layout(int levels, int opponents = 3, bool racers = false, std::string extra = "") {
  return {levels, opponents, racers, std::move(extra)};
}

// Without the opponents' own behaviour, their followers are placed disabled as that behaviour leaves them.
inline std::string race_scene(const SceneLayout& s) {
  auto q = [](const std::string& v) { return "\"" + v + "\""; };
  std::string level_list, path_list, objects;
  for (int i = 0; i < s.levels; ++i) {
    std::string n = std::to_string(i);
    level_list += (i ? "," : "") + q("lvl_" + n);
    path_list += (i ? "," : "") + q("path_" + n);
    objects +=
        R"(,{"name":"path_)" + n + R"(","components":[{"type":"WaypointPath","points":[[0,0,0],[0,0,20]]}]})";
    std::string children;
    for (int k = 1; k <= s.opponents; ++k) {
      std::string tag = "oppoch" + std::to_string(k);
      children +=
          std::string(k > 1 ? "," : "") + R"({"name":")" + tag + R"(","tag":")" + tag + R"(","position":[)" +
          std::to_string(k * 2) + R"(,0,0],"components":[
          {"type":"PathFollower","path":"path_)" +
          n + R"(","speed":4,"start_on_enable":true)" + (s.racers ? "" : R"(,"enabled":false)") + R"(},
          {"type":"Animator"})" +
          (s.racers
               ? R"(,{"type":"Collider","size":[0.5,1,0.5]},{"type":"oppocontrol","failpanel":"failpanel"})"
               : "") +
          "]}";
    }
    objects += R"(,{"name":"lvl_)" + n + R"(","children":[)" + children + "]}";
  }
  std::string figures, figure_fields;
  for (int f = 0; f < 16; ++f) {
    std::string n = std::to_string(f);
    figures += R"(,{"name":"fan_)" + n + R"(","components":[{"type":"Animator"}]})";
    figure_fields += ",\"audi" + (f ? n : "") + "\":" + q("fan_" + n);
  }
  for (int v = 0; v < 10; ++v) {
    std::string n = std::to_string(v);
    figures += R"(,{"name":"fx_)" + n + R"(","components":[{"type":"ParticleEffect","play_on_awake":true}]})";
    figure_fields += ",\"victory" + (v ? n : "") + "\":" + q("fx_" + n);
  }
  std::string runners;
  for (int r = 0; r < 2; ++r) {
    std::string n = std::to_string(r);
    runners +=
        R"(,{"name":"runner_)" + n + R"(","tag":"Player","components":[
        {"type":"PathFollower","speed":5},{"type":"PathInputDemo","enabled":false},{"type":"Animator"})" +
        (s.racers ? R"(,{"type":"Collider","size":[0.5,1,0.5]},{"type":"playercontrol","winpanel":"winpanel",
                    "emojis":["emoji_0","emoji_1"])" +
                        figure_fields + "}"
                  : "") +
        "]}";
  }
  std::string env, env_fields;
  for (int e = 1; e <= 5; ++e) {
    for (const char* kind : {"floor", "build"}) {
      std::string n = kind + std::to_string(e);
      env += R"(,{"name":")" + n + R"("})";
      env_fields += "," + q(n) + ":" + q(n);
    }
  }
  std::string finish = s.racers ? R"(,{"name":"finish","tag":"Finish","position":[0,0,20],"components":[
      {"type":"Collider","trigger":true,"size":[20,2,1]},{"type":"finish"}]})"
                                : "";
  return R"({"objects":[
    {"name":"gm","components":[{"type":"GameManager","cars":["runner_0","runner_1"],"pausepanel":"pausepanel",
      "failpanel":"failpanel","levels":[)" +
         level_list + R"(],"carwp":[)" + path_list + R"(],"game":"sound","lvl_numbar":"lvl_label",
      "levelnext":"next_label","tap":"tap","start":"start")" +
         env_fields + R"(}]},
    {"name":"sound","components":[{"type":"AudioSource"}]},
    {"name":"lvl_label","components":[{"type":"TextLabel"}]},
    {"name":"next_label","components":[{"type":"TextLabel"}]},
    {"name":"tap"},{"name":"start","active":false},
    {"name":"pausepanel","active":false},{"name":"failpanel","active":false},{"name":"winpanel","active":false},
    {"name":"emoji_0","active":false},{"name":"emoji_1","active":false})" +
         env + runners + objects + finish + (s.racers ? figures : "") +
         (s.extra.empty() ? "" : "," + s.extra) + "]}";
}

class RaceTest : public ::testing::Test {
 protected:
  RaceTest() {
    register_race_types(types());
    register_racers_types(types());
    reset_class_wide_fields();
    engine.set_prefs(Prefs::in_memory());
  }

  void load(const std::string& text) { engine.load_scene_text(text, "fixture"); }
  // Registers scenes 0..2 as files holding this text, so loads by index rebuild it.
  void install_scenes(const std::string& text) {
    const auto file = test_temp_path("race_fixture_scene.json");
    std::ofstream(file) << text;
    for (const scenes::Scene& s : scenes::kAll) engine.scenes().add(std::string(s.name), file);
  }
  GameObject& obj(const std::string& name) {
    GameObject* o = engine.find(name);
    if (!o) throw std::runtime_error("fixture has no object " + name);
    return *o;
  }
  template <class T>
  T& comp(const std::string& name) {
    return obj(name).require_component<T>();
  }
  int anim(const std::string& name, const std::string& param = "kaka") {
    return comp<Animator>(name).get_integer(param);
  }
  // An operation called as a control or a delayed call does: a fault is logged and the test goes on.
  void call(Component& c, const std::string& op) {
    const OpInfo* info = c.type().op(op);
    if (!info) throw std::runtime_error(c.type().name + " has no operation " + op);
    engine.dispatch(c, op.c_str(), [&] { info->call(c, 0); });
  }
  // A contact between two objects, delivered to both sides as the physics step does.
  void touch(GameObject& a, GameObject& b, bool trigger = true) {
    deliver(a, b, trigger);
    deliver(b, a, trigger);
  }
  // Frames until `seconds` of game time have passed at the current time scale.
  void run_game_seconds(double seconds) {
    double until = engine.clock().time() + seconds - 1e-6;
    while (engine.clock().time() < until) engine.step();
  }
  std::size_t faults() { return engine.log().error_count(); }
  bool logged(const std::string& text) { return engine.log().count(text) > 0; }
  Prefs& prefs() { return engine.prefs(); }

  RecordingAds ads;
  RecordingAnalytics analytics_double;
  ScopedAdManager scoped_ads{ads};
  ScopedServices scoped_services{Services{.analytics = &analytics_double}};
  Engine engine;

 private:
  void deliver(GameObject& self, GameObject& other, bool trigger) {
    for (auto& c : self.components()) {
      if (!c->is_active_and_enabled()) continue;
      engine.dispatch(*c, trigger ? "on_trigger_enter" : "on_collision_enter", [&] {
        if (trigger)
          c->on_trigger_enter(other);
        else
          c->on_collision_enter(other);
      });
    }
  }
};

}  // namespace ps::test

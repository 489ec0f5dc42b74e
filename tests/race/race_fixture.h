// Shared by the race and racers tests: a recording analytics double, a fixture that installs it and the
// recording ad manager with a fresh engine and store, and a generator of small race scenes.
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
#include "tests/support/recording_ads.h"
#include "tests/support/temp_path.h"
#include "tools/scene_gen/scene_obj.h"

namespace ps::test {

class RecordingAnalytics : public Analytics {
 public:
  std::vector<std::string> events;
  void log_event(std::string_view name) override { events.emplace_back(name); }
  void set_collection_enabled(bool) override {}
};

// What the generated race scene holds. Every level i has a level object lvl_i with opponents
// lvl_i/oppoch1.. and a straight 20-unit level path path_i along +Z (a 4 s timeline at speed 5).
struct SceneLayout {
  int levels = 1;
  int opponents = 3;       // opponents placed in every level
  bool racers = false;     // runner and opponent behaviours, colliders and a finish line at z = 20
  gen::Json::Items extra;  // further root objects
  bool game_sound = true;  // the controller's sound reference is set
};

inline SceneLayout layout(int levels, int opponents = 3, bool racers = false, gen::Json::Items extra = {}) {
  return {levels, opponents, racers, std::move(extra)};
}

// An object built up in one expression, as scene JSON.
inline gen::Json done(gen::Obj& o) {
  return std::move(o).done();
}

// Without the opponents' own behaviour, their followers are placed disabled as that behaviour leaves them.
inline std::string race_scene(const SceneLayout& s) {
  using gen::comp;
  using gen::Json;
  using gen::Obj;
  const Json runner_box = comp("Collider", {{"size", Vec3{0.5f, 1, 0.5f}}});
  Json manager = comp("GameManager", {{"cars", gen::paths({"runner_0", "runner_1"})},
                                      {"pausepanel", "pausepanel"},
                                      {"failpanel", "failpanel"}});
  Json level_list = Json::array(), path_list = Json::array();
  Json::Items levels;
  for (int i = 0; i < s.levels; ++i) {
    const std::string n = std::to_string(i);
    level_list.push("lvl_" + n);
    path_list.push("path_" + n);
    levels.push_back(
        done(Obj("path_" + n)
                 .add(comp("WaypointPath", {{"points", Json::array({Vec3{0, 0, 0}, Vec3{0, 0, 20}})}}))));
    Obj level("lvl_" + n);
    for (int k = 1; k <= s.opponents; ++k) {
      const std::string tag = "oppoch" + std::to_string(k);
      Json follower = comp("PathFollower", {{"path", "path_" + n}, {"speed", 4}, {"start_on_enable", true}});
      Obj opponent(tag);
      opponent.tag(tag).pos({k * 2.0f, 0, 0}).add(s.racers ? follower : gen::disabled(follower));
      opponent.add(comp("Animator"));
      if (s.racers) opponent.add(runner_box).add(comp("oppocontrol", {{"failpanel", "failpanel"}}));
      level.child(std::move(opponent));
    }
    levels.push_back(std::move(level).done());
  }
  manager.set("levels", level_list);
  manager.set("carwp", path_list);
  if (s.game_sound) manager.set("game", "sound");
  manager.set("lvl_numbar", "lvl_label");
  manager.set("levelnext", "next_label");
  manager.set("tap", "tap");
  manager.set("start", "start");

  Json::Items roots;
  Json::Items env;
  for (int e = 1; e <= 5; ++e)
    for (const char* kind : {"floor", "build"}) {
      const std::string name = kind + std::to_string(e);
      manager.set(name, name);
      env.push_back(Obj(name).done());
    }
  roots.push_back(done(Obj("gm").add(std::move(manager))));
  roots.push_back(done(Obj("sound").add(comp("AudioSource"))));
  roots.push_back(done(Obj("lvl_label").add(comp("TextLabel"))));
  roots.push_back(done(Obj("next_label").add(comp("TextLabel"))));
  roots.push_back(Obj("tap").done());
  for (const char* hidden : {"start", "pausepanel", "failpanel", "winpanel", "emoji_0", "emoji_1"})
    roots.push_back(done(Obj(hidden).active(false)));
  roots.insert(roots.end(), env.begin(), env.end());

  Json player =
      comp("playercontrol", {{"winpanel", "winpanel"}, {"emojis", gen::paths({"emoji_0", "emoji_1"})}});
  Json::Items figures;
  for (int f = 0; f < 16; ++f) {
    const std::string n = std::to_string(f);
    figures.push_back(done(Obj("fan_" + n).add(comp("Animator"))));
    player.set("audi" + (f ? n : ""), "fan_" + n);
  }
  for (int v = 0; v < 10; ++v) {
    const std::string n = std::to_string(v);
    figures.push_back(done(Obj("fx_" + n).add(comp("ParticleEffect", {{"play_on_awake", true}}))));
    player.set("victory" + (v ? n : ""), "fx_" + n);
  }
  for (int r = 0; r < 2; ++r) {
    Obj runner("runner_" + std::to_string(r));
    runner.tag("Player")
        .add(comp("PathFollower", {{"speed", 5}}))
        .add(gen::disabled(comp("PathInputDemo")))
        .add(comp("Animator"));
    if (s.racers) runner.add(runner_box).add(player);
    roots.push_back(std::move(runner).done());
  }
  roots.insert(roots.end(), levels.begin(), levels.end());
  if (s.racers) {
    roots.push_back(done(Obj("finish")
                             .tag("Finish")
                             .pos({0, 0, 20})
                             .add(comp("Collider", {{"trigger", true}, {"size", Vec3{20, 2, 1}}}))
                             .add(comp("finish"))));
    roots.insert(roots.end(), figures.begin(), figures.end());
  }
  roots.insert(roots.end(), s.extra.begin(), s.extra.end());
  return gen::scene(std::move(roots)).dump();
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
  void touch(GameObject& a, GameObject& b, bool trigger = true) {
    engine.deliver_contact_begin(a, b, trigger);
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
};

}  // namespace ps::test

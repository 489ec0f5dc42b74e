// Loads the committed content scenes through the real loader, with every behaviour type registered.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ads/ads_types.h"
#include "decor/decor_types.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/settings.h"
#include "engine/statics.h"
#include "frontend/frontend_types.h"
#include "game/scenes.h"
#include "race/race_types.h"
#include "racers/racers_types.h"
#include "rival/rival_types.h"
#include "startup/startup_types.h"

namespace ps::test {

inline std::filesystem::path content_dir() {
  // PS_SOURCE_DIR is fixed when the tests are built, so they find the content from any working
  // directory.
  return std::filesystem::path(PS_SOURCE_DIR) / "content";
}

inline void register_every_type() {
  register_startup_types(types());
  register_ads_types(types());
  register_frontend_types(types());
  register_race_types(types());
  register_racers_types(types());
  register_rival_types(types());
  register_decor_types(types());
}

// SetUp registers every scene but loads none; a test or a derived fixture picks one with
// load_scene_now before it looks objects up.
class ContentScene : public ::testing::Test {
 protected:
  void SetUp() override {
    register_every_type();
    // Class-wide fields outlive the engine of a test, so they are reset on both sides to keep one
    // test's values out of the next.
    reset_class_wide_fields();
    settings = Settings::load(content_dir() / "settings.json");
    // Preferences kept in memory neither read a player's saved progress nor change it.
    engine.set_prefs(Prefs::in_memory());
    engine.scenes().settings = [this](std::string_view key) { return settings.get(key); };
    for (const scenes::Scene& s : scenes::kAll)
      engine.scenes().add(std::string(s.name), content_dir() / s.file);
  }
  void TearDown() override { reset_class_wide_fields(); }

  GameObject& object(const std::string& path) {
    GameObject* o = engine.find(path);
    // Throwing here makes a mistyped path fail with its name instead of crashing on a null
    // pointer.
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  template <class T>
  T& component(const std::string& path) {
    return object(path).require_component<T>();
  }
  // "Type.op" or "Type.op(arg)" for every binding of a list, in order.
  static std::vector<std::string> calls(const std::vector<ControlBinding>& list) {
    std::vector<std::string> out;
    for (const auto& b : list) {
      std::string s = b.component->type().name + "." + b.op->name;
      if (b.arg) s += "(" + std::to_string(*b.arg) + ")";
      out.push_back(s);
    }
    return out;
  }
  std::vector<std::string> clicks(const std::string& path) { return calls(component<Button>(path).on_click); }

  // Declared before the engine, whose scene loader holds a callback into it: members are destroyed
  // in reverse order, so the settings outlive the engine.
  Settings settings;
  Engine engine;
};

}  // namespace ps::test

// Test world for the game's front folders: an engine with an in-memory store, the simulated services
// pumped at frame start, every action of the ad networks recorded, and a boot scene to load.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ads_types.h"
#include "ads/all_ads_functions.h"
#include "engine/builtins.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/statics.h"
#include "services/sim_services.h"
#include "startup/startup_types.h"
#include "tests/support/probe.h"

namespace ps::test {

inline constexpr const char* kPushAppId = "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9";

// The boot scene with every id distinct, so the order of creation can be read off the unit ids.
inline std::string boot_scene_text(bool with_manager = true) {
  std::string manager = R"({"name":"AdsManager","components":[{"type":"AllAdsFunctions"}]},)";
  return std::string(R"({"objects":[)") + (with_manager ? manager : "") +
         R"({"name":"boot","components":[{"type":"AllAdsInitialize","appId":"app-id",
      "BannerId":"u-banner","RectangleID":"u-rect","RectangleQuitID":"u-quit","RectanglePauseID":"u-pause",
      "RectangleWinLoseID":"u-winlose","NativeID":"u-native","NativeExtraID":"u-native-extra",
      "cSmartBanner":"u-custom","cSmartBannerRight":"u-custom-right","InterstitialId":"u-inter",
      "InterstitialExtraId":"u-inter-extra","secondaryID":"game-id","primaryRewardedVideo":"u-rewarded",
      "push_app_id":")" +
         kPushAppId + R"("}]}]})";
}

class SimWorld : public ::testing::Test {
 protected:
  SimWorld() {
    register_startup_types(types());
    register_ads_types(types());
    reset_class_wide_fields();
    types().add<Probe>();
    engine.set_prefs(Prefs::in_memory());
    pumping = engine.add_frame_start_hook([this] { sim.pump(engine.clock().real_time()); });
    watching = sim.add_ad_action_listener([this](const AdAction& a) {
      actions.push_back(a.network + " " + a.action + " " + a.kind + " " + a.unit);
      details.push_back(a.detail);
    });
  }
  ~SimWorld() override { reset_class_wide_fields(); }

  static SimServiceSettings settings() { return SimServiceSettings{}; }

  void boot() { engine.load_scene_text(boot_scene_text(), "boot.json"); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step();
  }
  void seconds(double s) { run_for(engine, s); }

  std::size_t action_count(const std::string& a) const {
    return static_cast<std::size_t>(std::count(actions.begin(), actions.end(), a));
  }
  std::vector<std::string> on_screen() const { return ad_placements_on_screen(sim.screen()); }
  bool shown(const std::string& placement) const {
    auto s = on_screen();
    return std::find(s.begin(), s.end(), placement) != s.end();
  }
  std::size_t faults() { return engine.log().error_count(); }
  std::size_t logged(const std::string& line) { return engine.log().count(line); }

  Log service_log;  // what the services themselves write (push, share)
  SimServices sim{settings(), service_log};
  ScopedServices scope{sim.handles()};
  Engine engine;
  std::vector<std::string> actions;
  std::vector<std::string> details;
  Connection pumping;
  std::vector<Connection> watching;
};

}  // namespace ps::test

// The simulated outside services the desktop app and scenario tests run on, built from the settings file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "engine/settings.h"
#include "engine/signal.h"
#include "services/clip_video.h"
#include "services/desktop_android_bridge.h"
#include "services/queue_analytics.h"
#include "services/services.h"
#include "services/sim_cloud_messaging.h"
#include "services/sim_primary_ads.h"
#include "services/sim_push_service.h"
#include "services/sim_secondary_ads.h"

namespace ps {

struct SimServiceSettings {
  AdSimSettings primary;
  AdSimSettings secondary;
  std::uint64_t seed = 1;
  std::string analytics_queue;    // empty: events stay in memory
  std::string analytics_session;  // empty: a fresh random id
  QueueAnalytics::Clock analytics_clock = analytics_wall_clock;
  DependencyStatus messaging_status = DependencyStatus::Available;
  std::string messaging_token = "sim-registration-token";

  // Reads "ads.primary.fill|latency|display", the same for "ads.secondary", "messaging.status" and
  // "messaging.token"; absent keys keep the defaults. The queue goes to data_dir/analytics_queue.jsonl.
  // A bad value throws SettingsError naming the file and line.
  static SimServiceSettings from(const Settings& settings, const std::filesystem::path& data_dir,
                                 std::uint64_t seed);
};

// Sets one simulation setting ("fill", "latency", "display"); throws std::invalid_argument on an
// unknown name or a value out of range.
void apply_ad_setting(AdSimSettings& settings, std::string_view setting, double value);

class SimServices {
 public:
  SimServices(const SimServiceSettings& settings, Log& log);

  // Pointers for the registry; they live as long as this object.
  Services handles();
  // Delivers every queued event that is due; call once at the start of each frame.
  void pump(double real_time);

  // `ads NETWORK SETTING VALUE`: network "primary" or "secondary".
  void set_ad_setting(std::string_view network, std::string_view setting, double value);
  // Both networks' actions, while the connections are kept.
  std::vector<Connection> add_ad_action_listener(const AdSim::ActionListener& l);
  AdScreenState screen() const;
  // A person closes the full-screen ad on top; false when none is showing.
  bool close_shown() { return screen_->close_top(); }

  SimPrimaryAds& primary() { return primary_; }
  SimSecondaryAds& secondary() { return secondary_; }
  QueueAnalytics& analytics() { return analytics_; }
  SimPushService& push() { return push_; }
  SimCloudMessaging& messaging() { return messaging_; }
  DesktopAndroidBridge& android() { return android_; }
  ClipVideo& video() { return video_; }

 private:
  std::shared_ptr<AdScreen> screen_ = std::make_shared<AdScreen>();
  SimPrimaryAds primary_;
  SimSecondaryAds secondary_;
  QueueAnalytics analytics_;
  SimPushService push_;
  SimCloudMessaging messaging_;
  DesktopAndroidBridge android_;
  ClipVideo video_;
};

}  // namespace ps

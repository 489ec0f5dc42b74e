// The engine of one simulated ad network: real-time queue pumped at frame start, fill draws, action records.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/random.h"
#include "engine/signal.h"
#include "services/ad_screen.h"
#include "services/ad_types.h"

namespace ps {

// The message a simulated load that did not fill reports.
inline constexpr const char* kAdNoFill = "No fill";
// What a show before the ad is ready reports.
inline constexpr const char* kAdNotReady = "The ad is not ready";

class AdSim : public std::enable_shared_from_this<AdSim> {
 public:
  using ActionListener = std::function<void(const AdAction&)>;

  AdSim(std::string network, AdSimSettings settings, std::uint64_t seed, std::shared_ptr<AdScreen> screen);

  AdSimSettings& settings() { return settings_; }
  const AdSimSettings& settings() const { return settings_; }
  AdScreen& screen() { return *screen_; }
  double now() const { return now_; }

  // Runs fn at the first pump at or after now + delay, never inside the pump that queued it, so a
  // zero latency cannot spin a load-show-close loop within one frame.
  void schedule(double delay, std::function<void()> fn);
  // Advances to real_time and delivers what is due, in due order, then queue order.
  void pump(double real_time);

  // Starts a load with one seeded fill draw and records it with the consent it carries; when it
  // completes, records "loaded" or "failed" and calls done(filled), unless `owner` has gone by then.
  void load(const std::string& kind, const std::string& unit, const AdConsent& consent,
            std::weak_ptr<void> owner, std::function<void(bool filled)> done);
  // The consent the latest load carried; empty before the first.
  const std::optional<AdConsent>& last_request() const { return last_request_; }
  std::uint64_t requests() const { return requests_; }
  // Puts a full-screen ad on the screen for the display time. When it leaves (timed out or closed by
  // a person) records "close" and calls closed(early) at the next pump, unless `owner` has gone.
  void show_full_screen(const std::string& kind, const std::string& unit, const void* id,
                        std::weak_ptr<void> owner, std::function<void(bool early)> closed);

  void record(std::string action, std::string kind, std::string unit, std::string detail = {});
  Connection add_action_listener(ActionListener l) { return listeners_.connect(std::move(l)); }

 private:
  std::string network_;
  AdSimSettings settings_;
  Random rng_;
  std::shared_ptr<AdScreen> screen_;
  double now_ = 0;
  std::uint64_t next_seq_ = 0;
  std::map<std::pair<double, std::uint64_t>, std::function<void()>> queue_;  // (due, seq)
  Signal<AdAction> listeners_;
  std::optional<AdConsent> last_request_;
  std::uint64_t requests_ = 0;
};

}  // namespace ps

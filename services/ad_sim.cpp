/*
 * Simulates an ad network on one time-ordered queue: loads and shows put callbacks in it, and
 * pump, which alone moves the clock, runs those that are due. Full-screen ads sit on the shared
 * AdScreen, whose closer comes back here to record the close and queue the caller's callback.
 */
#include "services/ad_sim.h"

#include <algorithm>

namespace ps {

namespace {

// Frame times are sums of 1/60; this keeps a 0.5 s latency due on frame 30, not 31.
constexpr double kSlack = 1e-7;

}  // namespace

AdSim::AdSim(std::string network, AdSimSettings settings, std::uint64_t seed,
             std::shared_ptr<AdScreen> screen)
    : network_(std::move(network)), settings_(settings), rng_(seed), screen_(std::move(screen)) {}

void AdSim::schedule(double delay, std::function<void()> fn) {
  queue_.emplace(std::pair{now_ + std::max(0.0, delay), next_seq_++}, std::move(fn));
}

void AdSim::pump(double real_time) {
  now_ = std::max(now_, real_time);
  const std::uint64_t queued_before = next_seq_;
  while (!queue_.empty()) {
    auto first = queue_.begin();
    // The sequence limit leaves callbacks queued during this pump for a later one, even when
    // already due.
    if (first->first.first > now_ + kSlack || first->first.second >= queued_before) break;
    auto fn = std::move(first->second);
    // Erased before the call, since fn may schedule more and change the queue.
    queue_.erase(first);
    fn();
  }
}

void AdSim::load(const std::string& kind, const std::string& unit, const AdConsent& consent,
                 std::weak_ptr<void> owner, std::function<void(bool filled)> done) {
  last_request_ = consent;
  ++requests_;
  record("load", kind, unit, consent_text(consent));
  // Drawn at request time, so seeded results follow the order of loads, not of completions.
  const bool filled = rng_.value() < settings_.fill;
  schedule(settings_.latency, [this, kind, unit, owner = std::move(owner), done = std::move(done), filled] {
    if (owner.expired()) return;
    record(filled ? "loaded" : "failed", kind, unit, filled ? "" : kAdNoFill);
    done(filled);
  });
}

void AdSim::show_full_screen(const std::string& kind, const std::string& unit, const void* id,
                             std::weak_ptr<void> owner, std::function<void(bool early)> closed) {
  record("show", kind, unit);
  // Weak, because the shared screen can still hold this closer after the network is gone.
  std::weak_ptr<AdSim> self = weak_from_this();
  int entry = screen_->open({network_, kind, unit, id}, [self, kind, unit, owner, closed](bool early) {
    auto sim = self.lock();
    if (!sim) return;
    sim->record("close", kind, unit, early ? "closed by the player" : "");
    sim->schedule(0, [owner, closed, early] {
      if (!owner.expired()) closed(early);
    });
  });
  // After an early close this timer still fires, and closing the ad again does nothing.
  schedule(settings_.display, [this, entry] { screen_->close(entry, false); });
}

void AdSim::record(std::string action, std::string kind, std::string unit, std::string detail) {
  AdAction a{network_, std::move(action), std::move(kind), std::move(unit), std::move(detail), now_};
  listeners_.emit(a);
}

}  // namespace ps

/*
 * Runs a placement-based ad network on top of an AdSim, which does the loading, scheduling and
 * full-screen display. Each placement goes round a cycle: a filled load makes it ready, a show
 * uses that up, and the end of the ad starts the next load. Listeners hear of the steps through
 * one signal.
 */
#include "services/sim_secondary_ads.h"

#include <algorithm>

namespace ps {

SimSecondaryAds::SimSecondaryAds(AdSimSettings settings, std::uint64_t seed, std::shared_ptr<AdScreen> screen)
    : sim_(std::make_shared<AdSim>("secondary", settings, seed, std::move(screen))) {}

SimSecondaryAds::~SimSecondaryAds() = default;

// A listener disconnected by an earlier one in the same round is skipped.
template <class F>
void SimSecondaryAds::notify(F f) {
  // Wrapping the call in one std::function type lets a single signal carry all four listener
  // methods.
  listeners_.emit(std::function<void(SecondaryAdsListener&)>(f));
}

void SimSecondaryAds::initialize(const std::string& game_id, bool test_mode) {
  ++initialize_count_;
  sim_->record("initialize", "network", game_id, test_mode ? "test mode" : "");
  // A repeated call is counted and recorded but goes no further: it would start a second load
  // cycle per placement, and its test_mode is ignored.
  if (initialized_) return;
  initialized_ = true;
  test_mode_ = test_mode;
  load(std::string(kSecondaryDefaultPlacement));
  load(std::string(kSecondaryRewardedPlacement));
}

bool SimSecondaryAds::is_ready(std::string_view placement) const {
  // A placement that was never loaded has no entry and counts as not ready.
  auto it = ready_.find(placement);
  return it != ready_.end() && it->second;
}

void SimSecondaryAds::show(std::string_view placement_view) {
  // An owned copy, because the callbacks below run after the caller's view may be gone.
  std::string placement(placement_view);
  if (!is_ready(placement)) {
    sim_->record("ignored", placement, placement, "show before ready");
    sim_->schedule(0, [this, placement] {
      notify([&](SecondaryAdsListener& l) {
        l.on_error(AdError{AdErrorCode::NotReady, "Placement " + placement + " is not ready"});
      });
    });
    return;
  }
  // Cleared before the ad goes up, so a second show is refused until a new load fills.
  ready_[placement] = false;
  sim_->schedule(0, [this, placement] { notify([&](SecondaryAdsListener& l) { l.on_start(placement); }); });
  // A test ad earns nothing; the record says which kind the player saw.
  if (test_mode_) sim_->record("test ad", placement, placement);
  sim_->show_full_screen(placement, placement, nullptr, alive_, [this, placement](bool early) {
    auto result = early ? SecondaryShowResult::Skipped : SecondaryShowResult::Finished;
    notify([&](SecondaryAdsListener& l) { l.on_finish(placement, result); });
    load(placement);
  });
}

Connection SimSecondaryAds::add_listener(SecondaryAdsListener* listener) {
  // Only the pointer is held, so the listener must outlive its connection.
  return listeners_.connect(
      [listener](const std::function<void(SecondaryAdsListener&)>& call) { call(*listener); });
}

void SimSecondaryAds::load(const std::string& placement) {
  sim_->load(placement, placement, consent_, alive_, [this, placement](bool filled) {
    if (filled) {
      // Set before the listeners are told, so that one may call show from on_ready.
      ready_[placement] = true;
      notify([&](SecondaryAdsListener& l) { l.on_ready(placement); });
      return;
    }
    notify([&](SecondaryAdsListener& l) {
      l.on_error(AdError{AdErrorCode::NoFill, std::string(kAdNoFill) + " for placement " + placement});
    });
    // Retries go on until a load fills: a miss at second 10 is tried again at second 15.
    sim_->schedule(kRetrySeconds, [this, placement] { load(placement); });
  });
}

}  // namespace ps

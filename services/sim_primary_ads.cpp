/*
 * Simulates the primary ad network: banners, interstitials and the rewarded video pass their loads
 * to one shared AdSim and turn its callbacks into events. A filled load sets loaded_ before the
 * loaded event goes out; a full-screen ad clears it when shown, so one fill serves one show. The
 * ads share ownership of the simulator but give it only weak references to themselves, so pending
 * work does not keep a dropped ad alive.
 */
#include "services/sim_primary_ads.h"

namespace ps {

// Two independent flags decide whether a banner is on screen: visible_, true from creation, and
// loaded_, set by the first fill. Hiding a loaded banner and showing it again therefore needs no
// new load.
class SimBannerView : public BannerView, public std::enable_shared_from_this<SimBannerView> {
 public:
  SimBannerView(std::shared_ptr<AdSim> sim, std::string unit, AdSize size, AdPosition position)
      : sim_(std::move(sim)), unit_(std::move(unit)), size_(size), position_(position) {}

  void load_ad(const AdRequest& request) override {
    // The callback uses a bare this, so it must run only while the view exists; the weak reference
    // passed beside it lets the simulator check that.
    sim_->load("banner", unit_, request.consent, weak_from_this(), [this](bool filled) {
      // An unfilled load leaves loaded_ as it was, so a banner filled earlier still counts as on
      // screen after a failed reload.
      if (!filled) return on_ad_failed_to_load.emit(AdError{AdErrorCode::NoFill, kAdNoFill});
      loaded_ = true;
      on_ad_loaded.emit();
    });
  }
  void show() override {
    visible_ = true;
    sim_->record("show", "banner", unit_);
  }
  void hide() override {
    visible_ = false;
    sim_->record("hide", "banner", unit_);
  }

  bool on_screen() const { return visible_ && loaded_; }
  // The cast picks the BannerView base, so the address matches the pointer a caller of
  // create_banner_view holds.
  ShownBanner shown() const { return {unit_, size_, position_, static_cast<const BannerView*>(this)}; }

 private:
  std::shared_ptr<AdSim> sim_;
  std::string unit_;
  AdSize size_;
  AdPosition position_;
  bool visible_ = true;
  bool loaded_ = false;
};

namespace {

// Must be owned by a shared_ptr: without one weak_from_this() is empty and the events scheduled in
// show() would be dropped.
class SimInterstitial : public InterstitialAd, public std::enable_shared_from_this<SimInterstitial> {
 public:
  SimInterstitial(std::shared_ptr<AdSim> sim, std::string unit)
      : sim_(std::move(sim)), unit_(std::move(unit)) {}

  void load_ad(const AdRequest& request) override {
    sim_->load("interstitial", unit_, request.consent, weak_from_this(), [this](bool filled) {
      if (!filled) return on_ad_failed_to_load.emit(AdError{AdErrorCode::NoFill, kAdNoFill});
      // Set first, so a handler of the loaded event can call show() at once.
      loaded_ = true;
      on_ad_loaded.emit();
    });
  }
  bool is_loaded() const override { return loaded_; }
  void show() override {
    if (!loaded_) {
      sim_->record("ignored", "interstitial", unit_, "show before loaded");
      // Reported through the schedule and not from inside show(), so the caller is not re-entered
      // by its own handler.
      sim_->schedule(0, [self = weak_from_this()] {
        if (auto ad = self.lock()) ad->on_ad_failed_to_show.emit(AdError{AdErrorCode::NotReady, kAdNotReady});
      });
      return;
    }
    // Uses up the fill: a second show() without another load takes the not-ready path above.
    loaded_ = false;
    sim_->schedule(0, [self = weak_from_this()] {
      if (auto ad = self.lock()) {
        ad->on_ad_opened.emit();
        ad->on_ad_impression.emit();
      }
    });
    // Closed goes out however the ad ended, so the early flag is ignored.
    sim_->show_full_screen("interstitial", unit_, static_cast<const InterstitialAd*>(this), weak_from_this(),
                           [this](bool) { on_ad_closed.emit(); });
  }

 private:
  std::shared_ptr<AdSim> sim_;
  std::string unit_;
  bool loaded_ = false;
};

}  // namespace

// SimPrimaryAds makes one of these and hands it to each caller, so its handlers and loaded state
// are shared between them.
class SimRewardedVideo : public RewardedVideoAd, public std::enable_shared_from_this<SimRewardedVideo> {
 public:
  explicit SimRewardedVideo(std::shared_ptr<AdSim> sim) : sim_(std::move(sim)) {}

  void load_ad(const AdRequest& request, const std::string& unit_id) override {
    // Kept for show(), which is given no unit id.
    unit_ = unit_id;
    sim_->load("rewarded", unit_, request.consent, weak_from_this(), [this](bool filled) {
      if (!filled) return on_ad_failed_to_load.emit(AdError{AdErrorCode::NoFill, kAdNoFill});
      loaded_ = true;
      on_ad_loaded.emit();
    });
  }
  bool is_loaded() const override { return loaded_; }
  void show() override {
    // RewardedVideoAd has no failed-to-show event, so unlike the interstitial an early show()
    // leaves only a record.
    if (!loaded_) {
      sim_->record("ignored", "rewarded", unit_, "show before loaded");
      return;
    }
    loaded_ = false;
    sim_->schedule(0, [self = weak_from_this()] {
      if (auto ad = self.lock()) {
        ad->on_ad_opening.emit();
        ad->on_ad_started.emit();
      }
    });
    // Watched to the end pays out; closed early by the player does not.
    sim_->show_full_screen("rewarded", unit_, static_cast<const RewardedVideoAd*>(this), weak_from_this(),
                           [this](bool early) {
                             // The reward comes before closed, so a closed handler can already
                             // tell whether it was earned: a full watch gives rewarded with amount
                             // 1, then closed; an early exit gives closed alone.
                             if (!early) on_ad_rewarded.emit(AdReward{"reward", 1});
                             on_ad_closed.emit();
                           });
  }

 private:
  std::shared_ptr<AdSim> sim_;
  std::string unit_;
  bool loaded_ = false;
};

// The rewarded video is built from sim_, so sim_ must stay declared before rewarded_ in the class.
SimPrimaryAds::SimPrimaryAds(AdSimSettings settings, std::uint64_t seed, std::shared_ptr<AdScreen> screen)
    : sim_(std::make_shared<AdSim>("primary", settings, seed, std::move(screen))),
      rewarded_(std::make_shared<SimRewardedVideo>(sim_)) {}

SimPrimaryAds::~SimPrimaryAds() = default;

void SimPrimaryAds::start(const std::string& app_id, StartDone done) {
  ++start_count_;
  sim_->record("start", "network", app_id);
  // The start is already counted and recorded, so one without a callback still shows in both.
  if (!done) return;
  // A real network finishes starting later, off the call; an empty id is refused as such a network would.
  std::optional<AdError> failure;
  if (app_id.empty()) failure = AdError{AdErrorCode::InvalidRequest, "no application id"};
  sim_->schedule(0, [done = std::move(done), failure] { done(failure); });
}

std::shared_ptr<BannerView> SimPrimaryAds::create_banner_view(const std::string& unit_id, AdSize size,
                                                              AdPosition position) {
  auto view = std::make_shared<SimBannerView>(sim_, unit_id, size, position);
  // The caller owns the view; this weak entry only lets shown_banners() find it while it exists.
  banners_.push_back(view);
  sim_->record("create", "banner", unit_id,
               std::to_string(size.width) + "x" + std::to_string(size.height) + " anchor " +
                   std::to_string(static_cast<int>(position)));
  return view;
}

std::shared_ptr<InterstitialAd> SimPrimaryAds::create_interstitial(const std::string& unit_id) {
  sim_->record("create", "interstitial", unit_id);
  return std::make_shared<SimInterstitial>(sim_, unit_id);
}

std::shared_ptr<RewardedVideoAd> SimPrimaryAds::rewarded_video() {
  return rewarded_;
}

std::vector<ShownBanner> SimPrimaryAds::shown_banners() const {
  std::vector<ShownBanner> out;
  for (const auto& weak : banners_) {
    if (auto v = weak.lock(); v && v->on_screen()) out.push_back(v->shown());
  }
  return out;
}

}  // namespace ps

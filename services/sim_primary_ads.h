// The simulated primary ad network used on desktop and in tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/ad_sim.h"
#include "services/primary_ads.h"

namespace ps {

class SimBannerView;
class SimRewardedVideo;

class SimPrimaryAds : public PrimaryAds {
 public:
  SimPrimaryAds(AdSimSettings settings, std::uint64_t seed, std::shared_ptr<AdScreen> screen);
  ~SimPrimaryAds() override;

  void start(const std::string& app_id, StartDone done) override;
  std::shared_ptr<BannerView> create_banner_view(const std::string& unit_id, AdSize size,
                                                 AdPosition position) override;
  std::shared_ptr<InterstitialAd> create_interstitial(const std::string& unit_id) override;
  std::shared_ptr<RewardedVideoAd> rewarded_video() override;

  AdSim& sim() { return *sim_; }
  void pump(double real_time) { sim_->pump(real_time); }
  // Views that are visible and have loaded an ad, in creation order.
  std::vector<ShownBanner> shown_banners() const;
  int start_count() const { return start_count_; }

 private:
  std::shared_ptr<AdSim> sim_;
  std::vector<std::weak_ptr<SimBannerView>> banners_;
  std::shared_ptr<SimRewardedVideo> rewarded_;
  int start_count_ = 0;
};

}  // namespace ps

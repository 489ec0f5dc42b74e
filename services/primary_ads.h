// The primary ad network: banner views, interstitials and the process-wide rewarded video.
#pragma once

#include <memory>
#include <string>

#include "services/ad_types.h"
#include "services/event.h"

namespace ps {

struct AdFailedToLoad {
  std::string message;
};

struct AdReward {
  std::string type;
  double amount = 0;
};

// A banner view is visible from creation until hidden; it draws once a load has succeeded.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void load_ad(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void load_ad(const AdRequest& request) = 0;
  virtual bool is_loaded() const = 0;
  // Does nothing unless loaded; a shown ad is used up.
  virtual void show() = 0;

  Event<> on_ad_loaded;
  Event<> on_ad_closed;
};

class RewardedVideoAd {
 public:
  virtual ~RewardedVideoAd() = default;
  virtual void load_ad(const AdRequest& request, const std::string& unit_id) = 0;
  virtual bool is_loaded() const = 0;
  virtual void show() = 0;

  Event<> on_ad_loaded;
  Event<AdFailedToLoad> on_ad_failed_to_load;
  Event<> on_ad_opening;
  Event<> on_ad_started;
  Event<AdReward> on_ad_rewarded;
  Event<> on_ad_closed;
};

class PrimaryAds {
 public:
  virtual ~PrimaryAds() = default;
  virtual void start(const std::string& app_id) = 0;
  virtual std::shared_ptr<BannerView> create_banner_view(const std::string& unit_id, AdSize size,
                                                         AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> create_interstitial(const std::string& unit_id) = 0;
  // The one rewarded-video object of the process: every call returns the same object.
  virtual std::shared_ptr<RewardedVideoAd> rewarded_video() = 0;
};

}  // namespace ps

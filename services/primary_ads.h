// The primary ad network: banner views, interstitials and the process-wide rewarded video.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/signal.h"
#include "services/ad_types.h"

namespace ps {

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

  Signal<> on_ad_loaded;
  Signal<AdError> on_ad_failed_to_load;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void load_ad(const AdRequest& request) = 0;
  virtual bool is_loaded() const = 0;
  // Unless loaded it shows nothing and reports failed-to-show; a shown ad is used up.
  virtual void show() = 0;

  Signal<> on_ad_loaded;
  Signal<AdError> on_ad_failed_to_load;
  Signal<AdError> on_ad_failed_to_show;
  Signal<> on_ad_opened;      // on screen
  Signal<> on_ad_impression;  // counted as seen by the network
  Signal<> on_ad_closed;
};

class RewardedVideoAd {
 public:
  virtual ~RewardedVideoAd() = default;
  virtual void load_ad(const AdRequest& request, const std::string& unit_id) = 0;
  virtual bool is_loaded() const = 0;
  virtual void show() = 0;

  Signal<> on_ad_loaded;
  Signal<AdError> on_ad_failed_to_load;
  Signal<> on_ad_opening;
  Signal<> on_ad_started;
  Signal<AdReward> on_ad_rewarded;
  Signal<> on_ad_closed;
};

class PrimaryAds {
 public:
  // Called once when a start has finished: no error, or why the network could not start.
  using StartDone = std::function<void(const std::optional<AdError>& failure)>;

  virtual ~PrimaryAds() = default;
  virtual void start(const std::string& app_id, StartDone done) = 0;
  virtual std::shared_ptr<BannerView> create_banner_view(const std::string& unit_id, AdSize size,
                                                         AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> create_interstitial(const std::string& unit_id) = 0;
  // The one rewarded-video object of the process: every call returns the same object.
  virtual std::shared_ptr<RewardedVideoAd> rewarded_video() = 0;
};

}  // namespace ps

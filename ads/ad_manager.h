// What screens ask of the ad manager: AllAdsFunctions is the live one, tests install a recording double.
#pragma once

#include <functional>

namespace ps {

class AdManager {
 public:
  virtual ~AdManager() = default;

  virtual void showBanner() = 0;
  virtual void hideBanner() = 0;
  virtual void showRectangle() = 0;
  virtual void hideRectangle() = 0;
  virtual void showRectangleQuit() = 0;
  virtual void hideRectangleQuit() = 0;
  virtual void showRectanglePause() = 0;
  virtual void hideRectanglePause() = 0;
  virtual void showRectangleWinLose() = 0;
  virtual void hideRectangleWinLose() = 0;
  virtual void showNative() = 0;
  virtual void hideNative() = 0;
  virtual void showNativeExtra() = 0;
  virtual void hideNativeExtra() = 0;
  virtual void showbaraBanner() = 0;
  virtual void hidebaraBanner() = 0;
  virtual void showbaraBannerRight() = 0;
  virtual void hidebaraBannerRight() = 0;

  virtual void ShowInterstitail() = 0;
  virtual void ShowInterstitailExtra() = 0;
  virtual void HidePrimaryInterstitial() = 0;
  virtual void HidePrimaryInterstitialExtra() = 0;
  virtual void ShowPrimaryRewarded() = 0;

  virtual void showSecondaryInterstitial() = 0;
  virtual void showSecondaryOrPrimaryInterstitial() = 0;
  virtual void showSecondaryOrRewardedInterstitial() = 0;
  virtual void ShowSecondaryRewarded() = 0;
};

// `AllAdsFunctions.Instance` as the screens see it: the double when one is installed, else the live manager.
// Throws MissingReference when there is neither.
AdManager& ad_instance();

// Installed by register_ads_types; returns the live manager or throws.
void set_ad_instance_resolver(std::function<AdManager&()> resolver);

// Tests: route ad_instance() to a double for a scope.
class ScopedAdManager {
 public:
  explicit ScopedAdManager(AdManager& double_);
  ~ScopedAdManager();
  ScopedAdManager(const ScopedAdManager&) = delete;
  ScopedAdManager& operator=(const ScopedAdManager&) = delete;

 private:
  AdManager* saved_;
};

}  // namespace ps

// The ad placement manager: banners, interstitials, rewarded video, fallback chains; one per process.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_manager.h"
#include "engine/type_registry.h"
#include "services/ad_types.h"
#include "services/primary_ads.h"
#include "services/secondary_ads.h"

namespace ps {

namespace detail {
// Network handles are set by code only; scripts see whether one is held.
template <class T>
struct FieldTraits<std::shared_ptr<T>> {
  static void load(std::shared_ptr<T>&, const json::Value& v, SceneResolver& r) { r.fail(v, "set by code"); }
  static std::string show(const std::shared_ptr<T>& m) { return m ? "created" : "none"; }
};
template <>
struct FieldTraits<AdRequest> {
  static void load(AdRequest&, const json::Value& v, SceneResolver& r) { r.fail(v, "set by code"); }
  static std::string show(const AdRequest& r) { return consent_text(r.consent); }
};
}  // namespace detail

class AllAdsFunctions : public Component, public AdManager, public SecondaryAdsListener {
 public:
  static constexpr std::string_view kTypeName = "AllAdsFunctions";
  static void reflect(TypeBuilder<AllAdsFunctions>& b);

  // The live manager; finds an active one in the loaded scenes when none is held, or faults.
  static AllAdsFunctions& Instance();
  // The class-wide fields back to their start values: a fresh launch, or the next test.
  static void reset_statics();
  static inline bool BannerAtLeft = false;

  void on_load() override;

  void initBanner(const std::string& id);
  void initRectangle(const std::string& id);
  void initRectangleQuit(const std::string& id);
  void initRectanglePause(const std::string& id);
  void initRectangleWinLose(const std::string& id);
  void initBannerNative(const std::string& id);
  void initBannerNativeExtra(const std::string& id);
  void initBannerCustom(const std::string& id);
  void initBannerCustomRight(const std::string& id);
  void initInterstitial(const std::string& id);
  void initInterstitialExtra(const std::string& id);
  void RequestRewardBasedVideo(const std::string& rewardedID);

  void showBanner() override;
  void hideBanner() override;
  void showRectangle() override;
  void hideRectangle() override;
  void showRectangleQuit() override;
  void hideRectangleQuit() override;
  void showRectanglePause() override;
  void hideRectanglePause() override;
  void showRectangleWinLose() override;
  void hideRectangleWinLose() override;
  void showNative() override;
  void hideNative() override;
  void showNativeExtra() override;
  void hideNativeExtra() override;
  void showbaraBanner() override;
  void hidebaraBanner() override;
  void showbaraBannerRight() override;
  void hidebaraBannerRight() override;

  void ShowInterstitail() override;
  void ShowInterstitailExtra() override;
  void HidePrimaryInterstitial() override;
  void HidePrimaryInterstitialExtra() override;
  void ShowPrimaryRewarded() override;

  void showSecondaryInterstitial() override;
  void showSecondaryOrPrimaryInterstitial() override;
  void showSecondaryOrRewardedInterstitial() override;
  void ShowSecondaryRewarded() override;

  // The rewarded video's events; attached once per process.
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const AdError& args);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded(const AdReward& args);
  void HandleRewardBasedVideoClosed();

  // The secondary network's listener: nothing is granted for a video watched there. Its on_start(id) must
  // not hide the component's on_start().
  using Component::on_start;
  void on_ready(const std::string&) override {}
  void on_start(const std::string&) override {}
  void on_finish(const std::string&, SecondaryShowResult) override {}
  void on_error(const AdError&) override {}

  std::shared_ptr<RewardedVideoAd> rewardBasedVideo;
  std::shared_ptr<InterstitialAd> interstitial;
  std::shared_ptr<InterstitialAd> interstitialExtra;
  std::shared_ptr<BannerView> bannerView;
  std::shared_ptr<BannerView> bannerViewRectangle;
  std::shared_ptr<BannerView> bannerViewRectangleQuit;
  std::shared_ptr<BannerView> bannerViewRectanglePause;
  std::shared_ptr<BannerView> bannerViewRectangleWinLose;
  std::shared_ptr<BannerView> bannerNative;
  std::shared_ptr<BannerView> bannerNativeExtra;
  std::shared_ptr<BannerView> bannerSmartCustom;
  std::shared_ptr<BannerView> bannerSmartCustomRight;
  AdRequest request;
  AdRequest requestRectangle;
  AdRequest requestRectangleQuit;
  AdRequest requestRectanglePause;
  AdRequest requestRectangleWinLose;
  AdRequest requestNative;
  AdRequest requestNativeExtra;
  AdRequest requestSmartCustom;
  AdRequest requestSmartCustomRight;
  bool showInterstitialOnLoad = false;
  bool showInterstitialExtraOnLoad = false;
  std::string rewardedVideoID;

 private:
  struct Placement;
  struct Interstitial;
  static const Placement kPlacements[];
  static const Interstitial kMain;
  static const Interstitial kExtra;

  static inline CompRef<AllAdsFunctions> _instance;

  void create_placement(const Placement& p, const std::string& id);
  void show_placement(const Placement& p);
  void hide_placement(const Placement& p);
  void init_interstitial(const Interstitial& which, const std::string& id);
  void show_interstitial(const Interstitial& which);
  void request_interstitial(const Interstitial& which);
  void interstitial_loaded(const Interstitial& which);
  void interstitial_closed(const Interstitial& which);
  void requestInterstitial();
  void requestInterstitialExtra();
  // A fresh request carrying the player's saved consent.
  AdRequest createAdRequest();
  void attach_rewarded_handlers(RewardedVideoAd& video);
  bool primary_rewarded_shown();
  void secondary_or_interstitial(const char* op);
  // Runs a show request; a fault inside it is logged with this manager as context and goes no further.
  template <class F>
  void guarded(const char* op, F&& fn);

  // The networks' events reach this manager while it lives.
  Connection secondary_listening_;
  std::map<const Interstitial*, std::vector<Connection>> interstitial_listening_;
  std::vector<Connection> rewarded_listening_;
  friend std::string ad_placement_name(const ShownBanner& banner);
  friend std::string ad_placement_name(const ShownFullScreen& ad);
  friend const std::vector<std::string>& ad_placement_names();
};

// The manager's name for an ad on screen, for the window's overlay labels; empty for one it did not make.
std::string ad_placement_name(const ShownBanner& banner);
std::string ad_placement_name(const ShownFullScreen& ad);
// Names of what is on screen now, in screen order, for script conditions: "banner",
// "rectangle", "quit_rectangle", "pause_rectangle", "winlose_rectangle", "native", "native_extra",
// "custom_left", "custom_right", "interstitial", "interstitial_extra", "rewarded", "secondary".
std::vector<std::string> ad_placements_on_screen(const AdScreenState& screen);
// Every name ad_placements_on_screen may give, so a script can refuse an unknown one.
const std::vector<std::string>& ad_placement_names();

}  // namespace ps

// The boot behaviour: ad placements once per process; ad networks, push and messaging on every boot load.
#pragma once

#include <optional>
#include <string>

#include "engine/signal.h"
#include "engine/type_registry.h"
#include "services/ad_types.h"
#include "services/cloud_messaging.h"
#include "services/push_service.h"

namespace ps {

class AllAdsInitialize : public Component {
 public:
  static constexpr std::string_view kTypeName = "AllAdsInitialize";
  static void reflect(TypeBuilder<AllAdsInitialize>& b);

  static inline bool initializeOnce = true;

  void on_load() override;
  void on_start() override;

  void InitSecondaryAds(const std::string& game_id);

  // Messaging and push handlers only log, so they hold nothing of a boot scene that may be gone.
  static void OnTokenReceived(const TokenReceived& token);
  static void OnMessageReceived(const MessageReceived& message);
  static void HandleNotificationOpened(const NotificationOpened& result);

  // Forwarding operations for the boot scene's controls.
  void hideInterstitial();
  void showPrimaryBanner();
  void hidePrimaryBanner();
  void showRectangle();
  void hidePrimaryRectangle();
  void showPrimaryInterstitial();
  void showNativeRect();
  void hideNativeRect();
  void showbaraywalabanner();
  void hidebaraywalabanner();
  void showbaraywalabannerRight();
  void hidebaraywalabannerRight();
  void primaryVideoShow();

  // The messaging handlers belong to the app, not to this object: like a phone app's they stay for the
  // process, one more pair on every boot load.
  static inline std::vector<Connection> messaging_listening;

 private:
  void LoadNextScene();
  static void dependencies_checked(const std::string& platform, DependencyStatus status);
  static void primary_started(const std::optional<AdError>& failure);

  std::string appId;
  std::string BannerId;
  std::string RectangleID;
  std::string RectangleQuitID;
  std::string RectanglePauseID;
  std::string RectangleWinLoseID;
  std::string NativeID;
  std::string NativeExtraID;
  std::string cSmartBanner;
  std::string cSmartBannerRight;
  std::string InterstitialId;
  std::string InterstitialExtraId;
  std::string secondaryID;
  std::string primaryRewardedVideo;
  std::string push_app_id;           // issued by the push service for this app, 8-4-4-4-12 hex
  bool secondary_test_mode = false;  // a deployment setting: test ads only
};

}  // namespace ps

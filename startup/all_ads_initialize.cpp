/*
 * Starts the outside services when the boot scene loads, and gives the scene's controls operations
 * that pass on to AllAdsFunctions. Scene data fills the fields through reflect. on_load then
 * applies the saved consent, requests the ad placements on the first boot load of the process, and
 * starts the primary network and push on each one; on_start adds messaging. None of the callbacks
 * handed to the services holds this object, so they can still run after the boot scene is gone.
 */
#include "startup/all_ads_initialize.h"

#include "ads/all_ads_functions.h"
#include "ads/consent.h"
#include "engine/engine.h"
#include "game/scenes.h"
#include "services/services.h"

namespace ps {

// The strings are the keys and operation names that scene files use, so renaming one here cuts off
// the scenes that name it, while the member behind it is free to change.
void AllAdsInitialize::reflect(TypeBuilder<AllAdsInitialize>& b) {
  using I = AllAdsInitialize;
  b.field("appId", &I::appId)
      .field("BannerId", &I::BannerId)
      .field("RectangleID", &I::RectangleID)
      .field("RectangleQuitID", &I::RectangleQuitID)
      .field("RectanglePauseID", &I::RectanglePauseID)
      .field("RectangleWinLoseID", &I::RectangleWinLoseID)
      .field("NativeID", &I::NativeID)
      .field("NativeExtraID", &I::NativeExtraID)
      .field("cSmartBanner", &I::cSmartBanner)
      .field("cSmartBannerRight", &I::cSmartBannerRight)
      .field("InterstitialId", &I::InterstitialId)
      .field("InterstitialExtraId", &I::InterstitialExtraId)
      .field("secondaryID", &I::secondaryID)
      .field("primaryRewardedVideo", &I::primaryRewardedVideo)
      .field("push_app_id", &I::push_app_id)
      .field("secondary_test_mode", &I::secondary_test_mode)
      .op("LoadNextScene", &I::LoadNextScene)
      .op("hideInterstitial", &I::hideInterstitial)
      .op("showPrimaryBanner", &I::showPrimaryBanner)
      .op("hidePrimaryBanner", &I::hidePrimaryBanner)
      .op("showRectangle", &I::showRectangle)
      .op("hidePrimaryRectangle", &I::hidePrimaryRectangle)
      .op("showPrimaryInterstitial", &I::showPrimaryInterstitial)
      .op("showNativeRect", &I::showNativeRect)
      .op("hideNativeRect", &I::hideNativeRect)
      .op("showbaraywalabanner", &I::showbaraywalabanner)
      .op("hidebaraywalabanner", &I::hidebaraywalabanner)
      .op("showbaraywalabannerRight", &I::showbaraywalabannerRight)
      .op("hidebaraywalabannerRight", &I::hidebaraywalabannerRight)
      .op("primaryVideoShow", &I::primaryVideoShow);
}

void AllAdsInitialize::on_load() {
  // The splash loader counts game time, so a time scale left at 0 by an earlier scene would keep
  // the boot scene from moving on.
  engine().clock().set_time_scale(1);
  // Before any load, so the networks' first requests already carry the player's choices.
  apply_saved_consent(engine());
  // The flag is static, so a second boot scene in the same process skips this block, and of its
  // ids only appId and push_app_id are used.
  if (initializeOnce) {
    initializeOnce = false;
    AllAdsFunctions::BannerAtLeft = true;
    AllAdsFunctions& ads = AllAdsFunctions::Instance();
    // Nine banner placements, two interstitials and one rewarded video make twelve primary
    // requests on the first boot load, the number the consent test counts.
    ads.initBanner(BannerId);
    ads.initRectangle(RectangleID);
    ads.initRectanglePause(RectanglePauseID);
    ads.initRectangleQuit(RectangleQuitID);
    ads.initRectangleWinLose(RectangleWinLoseID);
    ads.initBannerNative(NativeID);
    ads.initBannerNativeExtra(NativeExtraID);
    ads.initBannerCustom(cSmartBanner);
    ads.initBannerCustomRight(cSmartBannerRight);
    ads.initInterstitial(InterstitialId);
    ads.initInterstitialExtra(InterstitialExtraId);
    ads.RequestRewardBasedVideo(primaryRewardedVideo);
    InitSecondaryAds(secondaryID);
  }
  primary_ads().start(appId, &AllAdsInitialize::primary_started);

  PushService& push = push_service();
  push.begin_setup(push_app_id, "");
  push.set_notification_opened_handler(&AllAdsInitialize::HandleNotificationOpened);
  push.end_setup();
  push.set_in_focus_display(InFocusDisplay::Notification);
}

void AllAdsInitialize::on_start() {
  CloudMessaging& messaging = cloud_messaging();
  // The callback carries the platform name and nothing of this object, so the answer may come
  // after on_start has returned.
  messaging.check_dependencies_async([platform = messaging.platform_name()](DependencyStatus status) {
    dependencies_checked(platform, status);
  });
  // Keeping the connections keeps the handlers attached. After two boot loads the list holds four,
  // and one message is logged twice.
  messaging_listening.push_back(messaging.token_received.connect(&AllAdsInitialize::OnTokenReceived));
  messaging_listening.push_back(messaging.message_received.connect(&AllAdsInitialize::OnMessageReceived));
}

void AllAdsInitialize::dependencies_checked(const std::string& platform, DependencyStatus status) {
  if (status == DependencyStatus::Available) return;
  ps::engine().log().error("Could not resolve all " + platform +
                           " dependencies: " + std::string(to_string(status)));
}

// An empty failure means the network started. A failure is logged as information, so the log's
// error count stays as it was; a missing application id gives one line ending in "(code 1)".
void AllAdsInitialize::primary_started(const std::optional<AdError>& failure) {
  if (!failure) return;
  ps::engine().log().info("primary ad network did not start: " + failure->message + " (code " +
                          std::to_string(static_cast<int>(failure->code)) + ")");
}

// Once the network is initialised a further call does nothing, even with a different game_id.
void AllAdsInitialize::InitSecondaryAds(const std::string& game_id) {
  SecondaryAds& secondary = secondary_ads();
  if (!secondary.is_initialized()) secondary.initialize(game_id, secondary_test_mode);
}

void AllAdsInitialize::LoadNextScene() {
  engine().load_scene(scenes::kMainMenu.name);
}

void AllAdsInitialize::OnTokenReceived(const TokenReceived& token) {
  ps::engine().log().info("Received Registration Token: " + token.token);
}

void AllAdsInitialize::OnMessageReceived(const MessageReceived& message) {
  ps::engine().log().info("Received a new message from: " + message.from);
}

void AllAdsInitialize::HandleNotificationOpened(const NotificationOpened& result) {
  ps::engine().log().info(push_service().name() + " notification is opened : " + result.to_string());
}

// This and the operations below fetch the manager at each call instead of keeping a pointer to it.
void AllAdsInitialize::hideInterstitial() {
  AllAdsFunctions::Instance().HidePrimaryInterstitial();
}
void AllAdsInitialize::showPrimaryBanner() {
  AllAdsFunctions::Instance().showBanner();
}
void AllAdsInitialize::hidePrimaryBanner() {
  AllAdsFunctions::Instance().hideBanner();
}
void AllAdsInitialize::showRectangle() {
  AllAdsFunctions::Instance().showRectangle();
}
void AllAdsInitialize::hidePrimaryRectangle() {
  AllAdsFunctions::Instance().hideRectangle();
}
void AllAdsInitialize::showPrimaryInterstitial() {
  AllAdsFunctions::Instance().ShowInterstitail();
}
void AllAdsInitialize::showNativeRect() {
  AllAdsFunctions::Instance().showNative();
}
void AllAdsInitialize::hideNativeRect() {
  AllAdsFunctions::Instance().hideNative();
}
void AllAdsInitialize::showbaraywalabanner() {
  AllAdsFunctions::Instance().showbaraBanner();
}
void AllAdsInitialize::hidebaraywalabanner() {
  AllAdsFunctions::Instance().hidebaraBanner();
}
void AllAdsInitialize::showbaraywalabannerRight() {
  AllAdsFunctions::Instance().showbaraBannerRight();
}
void AllAdsInitialize::hidebaraywalabannerRight() {
  AllAdsFunctions::Instance().hidebaraBannerRight();
}
void AllAdsInitialize::primaryVideoShow() {
  AllAdsFunctions::Instance().ShowPrimaryRewarded();
}

}  // namespace ps

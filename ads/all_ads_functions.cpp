/*
 * Puts the game's banner, interstitial and rewarded ads on screen through a primary and a
 * secondary network. Table rows made of member pointers let one set of helpers serve the banner
 * placements and another serve the two interstitials. An init or request call must come first,
 * since it creates the handle and starts the load that the show and hide calls rely on. Network
 * events return through stored connections and are dispatched on the manager, which shows a
 * waiting ad or loads the next one. The free functions at the end map what is on screen back to
 * placement names by comparing handles.
 */
#include "ads/all_ads_functions.h"

#include "ads/consent.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/prefs.h"
#include "game/saved.h"
#include "services/services.h"

namespace ps {

// One row per banner placement. The member pointers say which view and request fields of the
// manager the row owns, so creating, showing and hiding need no code per placement. The two
// positions are alternatives, picked by BannerAtLeft when the view is created.
struct AllAdsFunctions::Placement {
  const char* name;
  std::shared_ptr<BannerView> AllAdsFunctions::*view;
  AdRequest AllAdsFunctions::*request;
  AdSize size;
  AdPosition at_left;
  AdPosition otherwise;
};

// Describes one interstitial slot. show_op is the operation name logged when a show faults, while
// name is the slot's name in placement lists and in the error for a handle that was never created.
// show_on_load points at the flag that remembers a show asked for before the ad had loaded.
struct AllAdsFunctions::Interstitial {
  const char* name;
  const char* show_op;
  std::shared_ptr<InterstitialAd> AllAdsFunctions::*ad;
  bool AllAdsFunctions::*show_on_load;
};

namespace {

constexpr AdSize kFixed200{200, 200};

// Indexes into kPlacements, so the order here must match the order of its rows. For example
// kNative is 5 and must pick the sixth row, "native"; a row inserted in only one of the two places
// would make later operations act on the wrong view.
enum PlacementIndex {
  kBanner,
  kRectangle,
  kRectangleQuit,
  kRectanglePause,
  kRectangleWinLose,
  kNative,
  kNativeExtra,
  kCustom,
  kCustomRight,
};

// Turns an empty handle into a MissingReference that names the ad, instead of a null dereference.
// The returned reference borrows from the shared pointer, so it must not be kept past a new init
// of the same slot.
template <class T>
T& need(const std::shared_ptr<T>& handle, const char* what) {
  if (!handle) throw MissingReference(std::string(what) + " was never created");
  return *handle;
}

}  // namespace

using A = AllAdsFunctions;
using P = AdPosition;

// With BannerAtLeft false each row anchors at the top right; with it true the rows spread out,
// "banner" to the bottom and "custom_right" to the bottom right. The names double as the ones
// scripts test for, so renaming a row changes what ad_placement_names gives.
const AllAdsFunctions::Placement AllAdsFunctions::kPlacements[] = {
    {"banner", &A::bannerView, &A::request, kAdSizeBanner, P::Bottom, P::TopRight},
    {"rectangle", &A::bannerViewRectangle, &A::requestRectangle, kAdSizeMediumRectangle, P::BottomLeft,
     P::TopRight},
    {"quit_rectangle", &A::bannerViewRectangleQuit, &A::requestRectangleQuit, kAdSizeMediumRectangle,
     P::BottomLeft, P::TopRight},
    {"pause_rectangle", &A::bannerViewRectanglePause, &A::requestRectanglePause, kAdSizeMediumRectangle,
     P::BottomLeft, P::TopRight},
    {"winlose_rectangle", &A::bannerViewRectangleWinLose, &A::requestRectangleWinLose, kAdSizeMediumRectangle,
     P::BottomLeft, P::TopRight},
    {"native", &A::bannerNative, &A::requestNative, kAdSizeMediumRectangle, P::BottomLeft, P::TopRight},
    {"native_extra", &A::bannerNativeExtra, &A::requestNativeExtra, kFixed200, P::BottomLeft, P::TopRight},
    {"custom_left", &A::bannerSmartCustom, &A::requestSmartCustom, kAdSizeFullBanner, P::TopLeft,
     P::TopRight},
    {"custom_right", &A::bannerSmartCustomRight, &A::requestSmartCustomRight, kAdSizeFullBanner,
     P::BottomRight, P::TopRight},
};

// The address of this object and of kExtra serves as the key in interstitial_listening_ and is
// captured by event handlers, so both must stay static objects and not become temporaries.
const AllAdsFunctions::Interstitial AllAdsFunctions::kMain{"interstitial", "ShowInterstitail",
                                                           &A::interstitial, &A::showInterstitialOnLoad};
const AllAdsFunctions::Interstitial AllAdsFunctions::kExtra{
    "interstitial_extra", "ShowInterstitailExtra", &A::interstitialExtra, &A::showInterstitialExtraOnLoad};

void AllAdsFunctions::reset_statics() {
  BannerAtLeft = false;
  _instance.reset();
}

// The registered ops are the calls of the AdManager interface. The init and request methods are
// not registered, so an op that needs a handle depends on code having created it earlier.
void AllAdsFunctions::reflect(TypeBuilder<AllAdsFunctions>& b) {
  b.state("rewardBasedVideo", &A::rewardBasedVideo)
      .state("interstitial", &A::interstitial)
      .state("interstitialExtra", &A::interstitialExtra)
      .state("bannerView", &A::bannerView)
      .state("bannerViewRectangle", &A::bannerViewRectangle)
      .state("bannerViewRectangleQuit", &A::bannerViewRectangleQuit)
      .state("bannerViewRectanglePause", &A::bannerViewRectanglePause)
      .state("bannerViewRectangleWinLose", &A::bannerViewRectangleWinLose)
      .state("bannerNative", &A::bannerNative)
      .state("bannerNativeExtra", &A::bannerNativeExtra)
      .state("bannerSmartCustom", &A::bannerSmartCustom)
      .state("bannerSmartCustomRight", &A::bannerSmartCustomRight)
      .state("request", &A::request)
      .state("requestRectangle", &A::requestRectangle)
      .state("requestRectangleQuit", &A::requestRectangleQuit)
      .state("requestRectanglePause", &A::requestRectanglePause)
      .state("requestRectangleWinLose", &A::requestRectangleWinLose)
      .state("requestNative", &A::requestNative)
      .state("requestNativeExtra", &A::requestNativeExtra)
      .state("requestSmartCustom", &A::requestSmartCustom)
      .state("requestSmartCustomRight", &A::requestSmartCustomRight)
      .state("showInterstitialOnLoad", &A::showInterstitialOnLoad)
      .state("showInterstitialExtraOnLoad", &A::showInterstitialExtraOnLoad)
      .state("rewardedVideoID", &A::rewardedVideoID)
      .op("showBanner", &A::showBanner)
      .op("hideBanner", &A::hideBanner)
      .op("showRectangle", &A::showRectangle)
      .op("hideRectangle", &A::hideRectangle)
      .op("showRectangleQuit", &A::showRectangleQuit)
      .op("hideRectangleQuit", &A::hideRectangleQuit)
      .op("showRectanglePause", &A::showRectanglePause)
      .op("hideRectanglePause", &A::hideRectanglePause)
      .op("showRectangleWinLose", &A::showRectangleWinLose)
      .op("hideRectangleWinLose", &A::hideRectangleWinLose)
      .op("showNative", &A::showNative)
      .op("hideNative", &A::hideNative)
      .op("showNativeExtra", &A::showNativeExtra)
      .op("hideNativeExtra", &A::hideNativeExtra)
      .op("showbaraBanner", &A::showbaraBanner)
      .op("hidebaraBanner", &A::hidebaraBanner)
      .op("showbaraBannerRight", &A::showbaraBannerRight)
      .op("hidebaraBannerRight", &A::hidebaraBannerRight)
      .op("ShowInterstitail", &A::ShowInterstitail)
      .op("ShowInterstitailExtra", &A::ShowInterstitailExtra)
      .op("HidePrimaryInterstitial", &A::HidePrimaryInterstitial)
      .op("HidePrimaryInterstitialExtra", &A::HidePrimaryInterstitialExtra)
      .op("ShowPrimaryRewarded", &A::ShowPrimaryRewarded)
      .op("showSecondaryInterstitial", &A::showSecondaryInterstitial)
      .op("showSecondaryOrPrimaryInterstitial", &A::showSecondaryOrPrimaryInterstitial)
      .op("showSecondaryOrRewardedInterstitial", &A::showSecondaryOrRewardedInterstitial)
      .op("ShowSecondaryRewarded", &A::ShowSecondaryRewarded);
}

// ---- lifetime ----

AllAdsFunctions& AllAdsFunctions::Instance() {
  // Only the first call, or the first after a reset, searches the scenes. The manager found is
  // also marked to survive scene loads, so the cached reference does not end with the scene it
  // came from.
  if (!_instance) {
    auto* found = ps::engine().find_object_of_type<AllAdsFunctions>();
    if (!found) throw MissingReference("no AllAdsFunctions in any loaded scene");
    _instance = CompRef<AllAdsFunctions>(found);
    found->game_object().dont_destroy_on_load();
  }
  return *_instance;
}

// The first manager to load becomes the held one. A later one destroys its whole game object, not
// just this component. If Instance() already found this manager before it loaded, the held
// reference equals this and neither branch runs.
void AllAdsFunctions::on_load() {
  secondary_listening_ = secondary_ads().add_listener(this);
  if (!_instance) {
    _instance = CompRef<AllAdsFunctions>(this);
    game_object().dont_destroy_on_load();
  } else if (_instance.raw() != this) {
    engine().destroy(game_object());
  }
}

// Consent is read from the saves at each call, so a changed choice applies from the next load on
// and does not alter requests already made.
AdRequest AllAdsFunctions::createAdRequest() {
  return {saved_ad_consent(engine())};
}

// ---- banner views ----

void AllAdsFunctions::create_placement(const Placement& p, const std::string& id) {
  // The anchor is fixed here, so BannerAtLeft has to be set before the init calls; changing it
  // later does not move a view that exists.
  AdPosition anchor = BannerAtLeft ? p.at_left : p.otherwise;
  this->*p.view = primary_ads().create_banner_view(id, p.size, anchor);
  this->*p.request = createAdRequest();
  (this->*p.view)->load_ad(this->*p.request);
  // Hidden straight after the load is requested, so that the banner waits for its show operation
  // instead of appearing on its own.
  hide_placement(p);
}

// Throws when the placement was never initialised. The show operations run this inside guarded(),
// which logs the fault, whereas the hide operations call hide_placement directly and let the
// exception reach their caller.
void AllAdsFunctions::show_placement(const Placement& p) {
  need(this->*p.view, p.name).show();
}
void AllAdsFunctions::hide_placement(const Placement& p) {
  need(this->*p.view, p.name).hide();
}

// Catches only exceptions derived from std::exception; anything else thrown by fn still leaves
// this function.
template <class F>
void AllAdsFunctions::guarded(const char* op, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    engine().log_fault(*this, op, e.what());
  }
}

// Each placement's three named operations over the one table row.
#define PS_PLACEMENT_OPS(init_op, show_op, hide_op, index)          \
  void AllAdsFunctions::init_op(const std::string& id) {            \
    create_placement(kPlacements[index], id);                       \
  }                                                                 \
  void AllAdsFunctions::show_op() {                                 \
    guarded(#show_op, [&] { show_placement(kPlacements[index]); }); \
  }                                                                 \
  void AllAdsFunctions::hide_op() {                                 \
    hide_placement(kPlacements[index]);                             \
  }

// Each line defines an init, a show and a hide method over one table row. The show method's own
// name, turned into a string, is what a logged fault carries. The names need not resemble the
// row's: showbaraBanner, for instance, shows "custom_left".
PS_PLACEMENT_OPS(initBanner, showBanner, hideBanner, kBanner)
PS_PLACEMENT_OPS(initRectangle, showRectangle, hideRectangle, kRectangle)
PS_PLACEMENT_OPS(initRectangleQuit, showRectangleQuit, hideRectangleQuit, kRectangleQuit)
PS_PLACEMENT_OPS(initRectanglePause, showRectanglePause, hideRectanglePause, kRectanglePause)
PS_PLACEMENT_OPS(initRectangleWinLose, showRectangleWinLose, hideRectangleWinLose, kRectangleWinLose)
PS_PLACEMENT_OPS(initBannerNative, showNative, hideNative, kNative)
PS_PLACEMENT_OPS(initBannerNativeExtra, showNativeExtra, hideNativeExtra, kNativeExtra)
PS_PLACEMENT_OPS(initBannerCustom, showbaraBanner, hidebaraBanner, kCustom)
PS_PLACEMENT_OPS(initBannerCustomRight, showbaraBannerRight, hidebaraBannerRight, kCustomRight)

#undef PS_PLACEMENT_OPS

// ---- interstitials ----

void AllAdsFunctions::init_interstitial(const Interstitial& which, const std::string& id) {
  auto& ad = this->*which.ad;
  ad = primary_ads().create_interstitial(id);
  ad->load_ad(createAdRequest());
  // Events come from the network at frame start: run them as handlers of this manager, and not at all
  // once it is gone (destroyed, even before the end of the frame frees it).
  CompRef<AllAdsFunctions> self(this);
  // Points at kMain or kExtra, which outlive this call, so the handlers may copy the pointer and
  // use it long after the parameter is gone.
  const Interstitial* w = &which;
  std::vector<Connection>& listening = interstitial_listening_[w];
  // A second init for the same slot replaces the ad, so the old connections are dropped first and
  // only the new ad's events are followed.
  listening.clear();
  listening.push_back(ad->on_ad_closed.connect([self, w] {
    if (auto* m = self.raw())
      m->engine().dispatch(*m, "interstitialClosed", [&] { m->interstitial_closed(*w); });
  }));
  listening.push_back(ad->on_ad_loaded.connect([self, w] {
    if (auto* m = self.raw())
      m->engine().dispatch(*m, "interstitialLoaded", [&] { m->interstitial_loaded(*w); });
  }));
}

void AllAdsFunctions::initInterstitial(const std::string& id) {
  init_interstitial(kMain, id);
}
void AllAdsFunctions::initInterstitialExtra(const std::string& id) {
  init_interstitial(kExtra, id);
}

// A loaded ad is shown at once. Otherwise the wish is recorded and a load requested, and
// interstitial_loaded does the showing later, possibly well after this call has returned.
void AllAdsFunctions::show_interstitial(const Interstitial& which) {
  guarded(which.show_op, [&] {
    InterstitialAd& ad = need(this->*which.ad, which.name);
    if (ad.is_loaded()) {
      ad.show();
      return;
    }
    // Set before the load is requested, so the flag is already in place whenever the loaded event
    // arrives. A handle that was never created throws above, leaving the flag untouched.
    this->*which.show_on_load = true;
    request_interstitial(which);
  });
}

void AllAdsFunctions::request_interstitial(const Interstitial& which) {
  need(this->*which.ad, which.name).load_ad(createAdRequest());
}

// Loads started by init or after a close leave the flag false, so those ads just wait until asked
// for.
void AllAdsFunctions::interstitial_loaded(const Interstitial& which) {
  if (!(this->*which.show_on_load)) return;
  // Cleared before showing, so one request gives one show; otherwise the load that follows the
  // close would bring up another ad unasked.
  this->*which.show_on_load = false;
  need(this->*which.ad, which.name).show();
}

// Reuses the same ad object for the next load, which keeps an interstitial ready and leaves its
// event connections in place.
void AllAdsFunctions::interstitial_closed(const Interstitial& which) {
  engine().log().info("interstitial closed.");
  request_interstitial(which);
}

void AllAdsFunctions::ShowInterstitail() {
  show_interstitial(kMain);
}
void AllAdsFunctions::ShowInterstitailExtra() {
  show_interstitial(kExtra);
}
// Only cancels a show still waiting for its load; an interstitial already on screen is not taken
// down.
void AllAdsFunctions::HidePrimaryInterstitial() {
  showInterstitialOnLoad = false;
}
void AllAdsFunctions::HidePrimaryInterstitialExtra() {
  showInterstitialExtraOnLoad = false;
}
void AllAdsFunctions::requestInterstitial() {
  request_interstitial(kMain);
}
void AllAdsFunctions::requestInterstitialExtra() {
  request_interstitial(kExtra);
}

// ---- rewarded video ----

void AllAdsFunctions::RequestRewardBasedVideo(const std::string& rewardedID) {
  // Kept so that a later show or close can request the same video again. Those calls pass this
  // very field as the argument, and assigning a std::string to itself leaves it unchanged.
  rewardedVideoID = rewardedID;
  rewardBasedVideo = primary_ads().rewarded_video();
  // The network keeps one rewarded video per process: this manager listens to it once.
  if (rewarded_listening_.empty()) attach_rewarded_handlers(need(rewardBasedVideo, "rewarded video"));
  need(rewardBasedVideo, "rewarded video").load_ad(createAdRequest(), rewardedID);
}

void AllAdsFunctions::attach_rewarded_handlers(RewardedVideoAd& video) {
  CompRef<AllAdsFunctions> self(this);
  // Shared wrapper for the handlers below: it does nothing once the manager is gone, otherwise it
  // dispatches under the handler's name. The inner lambda captures by reference, event arguments
  // included, so it relies on dispatch running it before returning.
  auto run = [self](const char* handler, auto&& fn) {
    if (auto* m = self.raw()) m->engine().dispatch(*m, handler, [&] { fn(*m); });
  };
  std::vector<Connection>& c = rewarded_listening_;
  c.push_back(video.on_ad_loaded.connect(
      [run] { run("HandleRewardBasedVideoLoaded", [](A& m) { m.HandleRewardBasedVideoLoaded(); }); }));
  c.push_back(video.on_ad_failed_to_load.connect([run](const AdError& a) {
    run("HandleRewardBasedVideoFailedToLoad", [&](A& m) { m.HandleRewardBasedVideoFailedToLoad(a); });
  }));
  c.push_back(video.on_ad_opening.connect(
      [run] { run("HandleRewardBasedVideoOpened", [](A& m) { m.HandleRewardBasedVideoOpened(); }); }));
  c.push_back(video.on_ad_started.connect(
      [run] { run("HandleRewardBasedVideoStarted", [](A& m) { m.HandleRewardBasedVideoStarted(); }); }));
  c.push_back(video.on_ad_rewarded.connect([run](const AdReward& a) {
    run("HandleRewardBasedVideoRewarded", [&](A& m) { m.HandleRewardBasedVideoRewarded(a); });
  }));
  c.push_back(video.on_ad_closed.connect(
      [run] { run("HandleRewardBasedVideoClosed", [](A& m) { m.HandleRewardBasedVideoClosed(); }); }));
}

// When no video is loaded this only starts a load. Unlike the interstitials there is no flag to
// show it on arrival, so the player has to ask again. It throws if no video was ever requested.
void AllAdsFunctions::ShowPrimaryRewarded() {
  if (need(rewardBasedVideo, "rewarded video").is_loaded()) {
    rewardBasedVideo->show();
    return;
  }
  RequestRewardBasedVideo(rewardedVideoID);
}

void AllAdsFunctions::HandleRewardBasedVideoLoaded() {
  engine().log().info("HandleRewardBasedVideoLoaded event received.");
}

// Only logs; the next attempt comes with a later call to RequestRewardBasedVideo, for example
// through ShowPrimaryRewarded.
void AllAdsFunctions::HandleRewardBasedVideoFailedToLoad(const AdError& args) {
  engine().log().info("HandleRewardBasedVideoFailedToLoad event received with message: " + args.message);
}

void AllAdsFunctions::HandleRewardBasedVideoOpened() {
  engine().log().info("HandleRewardBasedVideoOpened event received");
}

void AllAdsFunctions::HandleRewardBasedVideoStarted() {
  engine().log().info("HandleRewardBasedVideoStarted event received");
}

// Records that a reward is due and saves the prefs at once rather than leaving the write for
// later. The reward's details are ignored, and nothing is credited here.
void AllAdsFunctions::HandleRewardBasedVideoRewarded(const AdReward&) {
  saved::kGetReward.write(engine(), "true");
  engine().prefs().save();
}

void AllAdsFunctions::HandleRewardBasedVideoClosed() {
  engine().log().info("HandleRewardBasedVideoClosed event received");
  RequestRewardBasedVideo(rewardedVideoID);
}

// ---- fallback chains ----

bool AllAdsFunctions::primary_rewarded_shown() {
  // Unlike ShowPrimaryRewarded, this requests no load when the video is not ready, so false simply
  // lets the caller try its next choice. A video never requested throws instead, which ends the
  // caller's chain.
  RewardedVideoAd& video = need(rewardBasedVideo, "rewarded video");
  if (!video.is_loaded()) return false;
  video.show();
  return true;
}

namespace {
// True means the network reported the placement ready and was told to show it; the outcome of that
// show is not checked.
bool secondary_shown(std::string_view placement) {
  SecondaryAds& secondary = secondary_ads();
  if (!secondary.is_ready(placement)) return false;
  secondary.show(placement);
  return true;
}
}  // namespace

// Both public operations below run this same chain and differ only in the name logged.
// ShowInterstitail has its own guard, so a fault in there is logged under its name and not under
// op.
void AllAdsFunctions::secondary_or_interstitial(const char* op) {
  guarded(op, [&] {
    if (!secondary_shown(kSecondaryDefaultPlacement)) ShowInterstitail();
  });
}

void AllAdsFunctions::showSecondaryInterstitial() {
  secondary_or_interstitial("showSecondaryInterstitial");
}
void AllAdsFunctions::showSecondaryOrPrimaryInterstitial() {
  secondary_or_interstitial("showSecondaryOrPrimaryInterstitial");
}

void AllAdsFunctions::showSecondaryOrRewardedInterstitial() {
  guarded("showSecondaryOrRewardedInterstitial", [&] {
    // Tried in order, stopping at the first success: secondary, rewarded video, interstitial. If
    // the secondary is not ready but the video is loaded, the video shows and ShowInterstitail is
    // never called.
    if (!secondary_shown(kSecondaryDefaultPlacement) && !primary_rewarded_shown()) ShowInterstitail();
  });
}

// Has no interstitial as a last resort: when neither network has a video ready, nothing is shown
// and no load is requested.
void AllAdsFunctions::ShowSecondaryRewarded() {
  guarded("ShowSecondaryRewarded", [&] {
    if (!secondary_shown(kSecondaryRewardedPlacement)) primary_rewarded_shown();
  });
}

// ---- what is on screen ----

std::string ad_placement_name(const ShownBanner& banner) {
  // Reads the held reference directly rather than calling Instance(), so asking for a label
  // neither searches the scenes nor throws when there is no manager.
  const AllAdsFunctions* m = AllAdsFunctions::_instance.raw();
  // A null id must be turned away, because a placement not yet created also holds a null view: the
  // loop would match it and answer "banner" for an ad that is not there.
  if (!m || !banner.id) return {};
  for (const auto& p : AllAdsFunctions::kPlacements)
    if ((m->*p.view).get() == banner.id) return p.name;
  return {};
}

std::string ad_placement_name(const ShownFullScreen& ad) {
  // Recognised by network alone, before the manager is looked up, so this label works even with no
  // manager held.
  if (ad.network == "secondary") return "secondary";
  const AllAdsFunctions* m = AllAdsFunctions::_instance.raw();
  if (!m || !ad.id) return {};
  if (ad.id == m->interstitial.get()) return AllAdsFunctions::kMain.name;
  if (ad.id == m->interstitialExtra.get()) return AllAdsFunctions::kExtra.name;
  if (ad.id == m->rewardBasedVideo.get()) return "rewarded";
  return {};
}

// Banners come first, then full-screen ads. Ads the manager cannot name are left out, and a name
// is repeated if two entries on screen map to it.
std::vector<std::string> ad_placements_on_screen(const AdScreenState& screen) {
  std::vector<std::string> out;
  auto add = [&out](std::string name) {
    if (!name.empty()) out.push_back(std::move(name));
  };
  for (const ShownBanner& b : screen.banners) add(ad_placement_name(b));
  for (const ShownFullScreen& f : screen.full_screen) add(ad_placement_name(f));
  return out;
}

const std::vector<std::string>& ad_placement_names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& p : AllAdsFunctions::kPlacements) n.emplace_back(p.name);
    // These must match the names ad_placement_name gives for full-screen ads, including those in
    // kMain and kExtra. With the nine table rows they make thirteen names.
    n.insert(n.end(), {"interstitial", "interstitial_extra", "rewarded", "secondary"});
    return n;
  }();
  return names;
}

}  // namespace ps

/*
 * Tests the ad manager against the simulated networks: where banners are anchored, what shows and
 * hides do before, during and after a load, rewarded payouts, fallback between networks, and which
 * manager Instance returns. A test loads a scene holding one manager, starts loads through it,
 * lets simulated time pass so that queued events arrive, and then compares the screen, the log and
 * the recorded network actions. Load counts include the first request as well as the reloads that
 * follow, so the expected numbers depend on the exact calls made before them.
 */
#include "ads/all_ads_functions.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/ads/sim_world.h"
#include "tests/support/case_names.h"
#include "tests/support/temp_path.h"

namespace ps::test {
namespace {

constexpr const char* kManagerScene =
    R"({"objects":[{"name":"AdsManager","components":[{"type":"AllAdsFunctions"}]}]})";

class AdManagerTest : public SimWorld {
 protected:
  // Returns whatever Instance holds after the load, which is still the first manager when one
  // already exists.
  AllAdsFunctions& load_manager() {
    engine.load_scene_text(kManagerScene, "ads.json");
    return AllAdsFunctions::Instance();
  }
  // The order matters: the anchor test compares the recorded creations with a list in this same
  // order.
  void create_all_banners(AllAdsFunctions& m) {
    m.initBanner("u-banner");
    m.initRectangle("u-rect");
    m.initRectangleQuit("u-quit");
    m.initRectanglePause("u-pause");
    m.initRectangleWinLose("u-winlose");
    m.initBannerNative("u-native");
    m.initBannerNativeExtra("u-native-extra");
    m.initBannerCustom("u-custom");
    m.initBannerCustomRight("u-custom-right");
  }
  // `actions` and `details` run in parallel, so one index reads both. rfind with position 0 is a
  // prefix test, and 22 is the length of that prefix: "primary create banner u-rect" with the
  // detail "300x250 anchor 4" gives "u-rect 300x250 anchor 4".
  std::vector<std::string> banner_creations() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < actions.size(); ++i)
      if (actions[i].rfind("primary create banner ", 0) == 0)
        out.push_back(actions[i].substr(22) + " " + details[i]);
    return out;
  }
  // Goes through the registered operation table, so the test tables can name operations as strings
  // and a missing registration shows up too.
  void call(AllAdsFunctions& m, const std::string& op) { m.type().op(op)->call(m, 0); }
};

TEST_F(AdManagerTest, AnchorsComeFromBannerAtLeftAtCreationAndNeverMove) {
  AllAdsFunctions& m = load_manager();
  AllAdsFunctions::BannerAtLeft = true;
  create_all_banners(m);
  EXPECT_EQ(banner_creations(), (std::vector<std::string>{
                                    "u-banner 320x50 anchor 1",
                                    "u-rect 300x250 anchor 4",
                                    "u-quit 300x250 anchor 4",
                                    "u-pause 300x250 anchor 4",
                                    "u-winlose 300x250 anchor 4",
                                    "u-native 300x250 anchor 4",
                                    "u-native-extra 200x200 anchor 4",
                                    "u-custom 468x60 anchor 2",
                                    "u-custom-right 468x60 anchor 5",
                                }));
  seconds(0.5);
  // Changed after creation on purpose: the banner made with anchor 1 must still sit at the bottom
  // when it is shown.
  AllAdsFunctions::BannerAtLeft = false;
  m.showBanner();
  ASSERT_EQ(sim.screen().banners.size(), 1u);
  EXPECT_EQ(sim.screen().banners[0].position, AdPosition::Bottom);
}

// BannerAtLeft is not set here, so the test also relies on its start value being false.
TEST_F(AdManagerTest, WithBannerAtLeftFalseEveryViewAnchorsTopRight) {
  AllAdsFunctions& m = load_manager();
  create_all_banners(m);
  auto created = banner_creations();
  ASSERT_EQ(created.size(), 9u);
  // "anchor 3" is 8 characters long, so comparing the last 8 ignores the differing ids and sizes.
  for (const auto& c : created) EXPECT_EQ(c.substr(c.size() - 8), "anchor 3") << c;
}

TEST_F(AdManagerTest, EachPlacementIsHiddenAtCreationAndOnScreenOnlyBetweenShowAndHide) {
  AllAdsFunctions& m = load_manager();
  create_all_banners(m);
  seconds(0.5);
  EXPECT_TRUE(on_screen().empty());
  struct Row {
    const char* show;
    const char* hide;
    const char* name;
  };
  const Row rows[] = {
      {"showBanner", "hideBanner", "banner"},
      {"showRectangle", "hideRectangle", "rectangle"},
      {"showRectangleQuit", "hideRectangleQuit", "quit_rectangle"},
      {"showRectanglePause", "hideRectanglePause", "pause_rectangle"},
      {"showRectangleWinLose", "hideRectangleWinLose", "winlose_rectangle"},
      {"showNative", "hideNative", "native"},
      {"showNativeExtra", "hideNativeExtra", "native_extra"},
      {"showbaraBanner", "hidebaraBanner", "custom_left"},
      {"showbaraBannerRight", "hidebaraBannerRight", "custom_right"},
  };
  for (const Row& r : rows) {
    call(m, r.show);
    // Comparing the whole list, not just looking for the name, also proves that no other placement
    // came up with it.
    EXPECT_EQ(on_screen(), std::vector<std::string>{r.name}) << r.show;
    call(m, r.hide);
    EXPECT_TRUE(on_screen().empty()) << r.hide;
  }
}

// Two ways to fail: a show catches its missing ad and logs a fault, while hideBanner and
// ShowPrimaryRewarded let MissingReference reach the caller.
TEST_F(AdManagerTest, ShowOperationsLogFaultsThemselvesWhileHideAndRewardedShowFaultTheCaller) {
  AllAdsFunctions& m = load_manager();
  EXPECT_NO_THROW(m.showBanner());
  EXPECT_NO_THROW(m.ShowInterstitail());
  EXPECT_NO_THROW(m.showSecondaryOrRewardedInterstitial());
  EXPECT_EQ(faults(), 3u);
  // The three shows logged one fault each, so the first is third from the end; another log entry
  // after them would shift it.
  const std::string first = engine.log().recent()[engine.log().recent().size() - 3].text;
  EXPECT_EQ(first, "fault in AllAdsFunctions.showBanner on 'AdsManager': banner was never created");
  EXPECT_THROW(m.hideBanner(), MissingReference);
  EXPECT_THROW(m.ShowPrimaryRewarded(), MissingReference);
  // Hiding an interstitial that was never created is allowed, unlike hiding a banner.
  EXPECT_NO_THROW(m.HidePrimaryInterstitial());
}

TEST_F(AdManagerTest, AShowWhileLoadingDisplaysAsSoonAsTheLoadCompletes) {
  AllAdsFunctions& m = load_manager();
  m.initInterstitial("u-inter");
  m.ShowInterstitail();
  // initInterstitial has started a load that is not finished, so the show is only remembered in
  // this flag; the completed load displays the ad and clears it.
  EXPECT_TRUE(m.showInterstitialOnLoad);
  EXPECT_FALSE(shown("interstitial"));
  seconds(0.5);
  EXPECT_TRUE(shown("interstitial"));
  EXPECT_FALSE(m.showInterstitialOnLoad);
  EXPECT_EQ(action_count("primary show interstitial u-inter"), 1u);
}

TEST_F(AdManagerTest, TwoShowsBeforeTheLoadStartTwoLoadsAndDisplayOnce) {
  AllAdsFunctions& m = load_manager();
  m.initInterstitial("u-inter");
  m.ShowInterstitail();
  m.ShowInterstitail();
  // One load from initInterstitial and one from each early show make 3.
  EXPECT_EQ(action_count("primary load interstitial u-inter"), 3u);
  seconds(1.0);
  // The first load to finish uses up the pending flag, so the later ones find nothing to display.
  EXPECT_EQ(action_count("primary show interstitial u-inter"), 1u);
  EXPECT_TRUE(m.interstitial->is_loaded()) << "a later completed load leaves the ad ready";
}

TEST_F(AdManagerTest, ACancelledShowLeavesTheAdLoadedForTheNextShow) {
  AllAdsFunctions& m = load_manager();
  m.initInterstitial("u-inter");
  m.ShowInterstitail();
  // Cancels the pending show but not the load, which still finishes and leaves the ad ready.
  m.HidePrimaryInterstitial();
  seconds(0.5);
  EXPECT_FALSE(shown("interstitial"));
  EXPECT_TRUE(m.interstitial->is_loaded());
  // No time passes before the next check, so the ad must come from the load that already finished.
  m.ShowInterstitail();
  EXPECT_TRUE(shown("interstitial"));
}

TEST_F(AdManagerTest, ClosingAnInterstitialLogsOnceAndLoadsAgain) {
  AllAdsFunctions& m = load_manager();
  m.initInterstitial("u-inter");
  seconds(0.5);
  m.ShowInterstitail();
  EXPECT_TRUE(shown("interstitial"));
  // Longer than the simulated display time, so the ad closes by itself.
  seconds(2.1);
  EXPECT_FALSE(shown("interstitial"));
  EXPECT_EQ(logged("interstitial closed."), 1u);
  // The load from initInterstitial plus the one started by the close.
  EXPECT_EQ(action_count("primary load interstitial u-inter"), 2u);
  seconds(0.5);
  m.ShowInterstitail();
  EXPECT_TRUE(sim.close_shown()) << "a person closes it early";
  // The close event is queued, so a frame has to run before the manager can log it.
  frames(1);
  EXPECT_EQ(logged("interstitial closed."), 2u);
}

TEST_F(AdManagerTest, TheExtraInterstitialHasItsOwnFlagAndTheSameCloseLine) {
  AllAdsFunctions& m = load_manager();
  m.initInterstitial("u-inter");
  m.initInterstitialExtra("u-inter-extra");
  m.ShowInterstitail();
  m.ShowInterstitailExtra();
  // Clears the pending flag of the main interstitial alone, so the extra one still displays when
  // its load completes.
  m.HidePrimaryInterstitial();
  EXPECT_TRUE(m.showInterstitialExtraOnLoad);
  seconds(0.5);
  EXPECT_EQ(on_screen(), std::vector<std::string>{"interstitial_extra"});
  seconds(2.1);
  EXPECT_EQ(logged("interstitial closed."), 1u);
  // One load from the init call, one from the early show and one after the close.
  EXPECT_EQ(action_count("primary load interstitial u-inter-extra"), 3u);
}

TEST_F(AdManagerTest, EveryRewardedCloseRequestsOnceAndEveryRewardWritesGetReward) {
  AllAdsFunctions& m = load_manager();
  m.RequestRewardBasedVideo("u-rewarded");
  m.RequestRewardBasedVideo("u-rewarded");  // a second request attaches nothing more
  seconds(0.5);
  // Two requests give two completed loads and one line for each; handlers attached twice would log
  // more.
  EXPECT_EQ(logged("HandleRewardBasedVideoLoaded event received."), 2u);
  for (int watched = 1; watched <= 3; ++watched) {
    m.ShowPrimaryRewarded();
    EXPECT_TRUE(shown("rewarded"));
    seconds(2.1);
    EXPECT_EQ(logged("HandleRewardBasedVideoOpened event received"), static_cast<std::size_t>(watched));
    EXPECT_EQ(logged("HandleRewardBasedVideoStarted event received"), static_cast<std::size_t>(watched));
    EXPECT_EQ(logged("HandleRewardBasedVideoClosed event received"), static_cast<std::size_t>(watched));
    // Two loads came from the requests above and each close adds one, so the count goes 3, 4, 5.
    EXPECT_EQ(action_count("primary load rewarded u-rewarded"), static_cast<std::size_t>(2 + watched));
    // Gives the reload time to finish, so the next round has a video to show.
    seconds(0.5);
  }
  EXPECT_EQ(engine.prefs().get_string("GetReward"), "true");
  EXPECT_EQ(faults(), 0u);
}

// A power cut right after the payout may lose the log, never the database file, which must hold it.
TEST_F(AdManagerTest, APaidRewardIsInTheDatabaseFileItselfAtOnce) {
  namespace fs = std::filesystem;
  const fs::path dir = test_temp_path("reward"), copy = dir / "copy";
  fs::remove_all(dir);
  engine.set_prefs(Prefs::open(dir, nullptr));
  AllAdsFunctions& m = load_manager();
  m.RequestRewardBasedVideo("u-rewarded");
  seconds(0.5);
  m.ShowPrimaryRewarded();
  seconds(2.1);
  ASSERT_EQ(engine.prefs().get_string("GetReward"), "true");
  fs::create_directories(copy);
  // Copies the database file alone, without any log beside it, so opening the copy shows what had
  // reached the main file.
  fs::copy_file(dir / "prefs.db", copy / "prefs.db");
  EXPECT_EQ(Prefs::open(copy, nullptr)->get_string("GetReward"), "true");
  // The engine has to let go of the file store before its folder is removed.
  engine.set_prefs(Prefs::in_memory());
  fs::remove_all(dir);
}

TEST_F(AdManagerTest, ARewardedVideoClosedEarlyPaysNothingAndLoadsAgain) {
  AllAdsFunctions& m = load_manager();
  m.RequestRewardBasedVideo("u-rewarded");
  seconds(0.5);
  m.ShowPrimaryRewarded();
  // The video is closed after a single frame, well short of the 2.1 seconds that the paying tests
  // wait.
  frames(1);
  sim.close_shown();
  frames(1);
  // Checks for the key itself, since an unpaid close must write nothing at all, not even another
  // value.
  EXPECT_FALSE(engine.prefs().has_key("GetReward"));
  EXPECT_EQ(logged("HandleRewardBasedVideoClosed event received"), 1u);
  EXPECT_EQ(action_count("primary load rewarded u-rewarded"), 2u);
}

TEST_F(AdManagerTest, AFailedRewardedLoadLogsTheMessageAndWaitsForTheNextShow) {
  AllAdsFunctions& m = load_manager();
  // With a fill share of 0 no load succeeds, which makes the failure certain whatever the seed.
  sim.set_ad_setting("primary", "fill", 0);
  m.RequestRewardBasedVideo("u-rewarded");
  seconds(3);
  EXPECT_EQ(logged("HandleRewardBasedVideoFailedToLoad event received with message: No fill"), 1u);
  // Still 1 after three seconds: a failed load is not retried on a timer.
  EXPECT_EQ(action_count("primary load rewarded u-rewarded"), 1u);
  m.ShowPrimaryRewarded();
  // With nothing loaded, the show starts a new load instead of displaying.
  EXPECT_EQ(action_count("primary load rewarded u-rewarded"), 2u);
}

TEST_F(AdManagerTest, EventsForAManagerThatIsGoneAreDropped) {
  AllAdsFunctions& m = load_manager();
  m.RequestRewardBasedVideo("u-rewarded");
  // Destroyed while its load is still under way, so the completion arrives with no manager left to
  // handle it. It must cause neither a log line nor a fault.
  engine.destroy(m.game_object());
  seconds(1);
  EXPECT_EQ(logged("HandleRewardBasedVideoLoaded event received."), 0u);
  EXPECT_EQ(faults(), 0u);
}

// ---- fallback chains ----

struct ChainCase {
  // One row of the fallback table: the operation to call, which networks have an ad ready, and the
  // names expected on screen, empty when nothing may show.
  const char* op;
  bool secondary_ready;
  bool rewarded_loaded;
  std::vector<std::string> expect_shown;
};

void PrintTo(const ChainCase& c, std::ostream* os) {
  *os << c.op << (c.secondary_ready ? ", secondary ready" : ", no secondary")
      << (c.rewarded_loaded ? ", rewarded loaded" : ", no rewarded");
}

class FallbackChain : public AdManagerTest, public ::testing::WithParamInterface<ChainCase> {};

// The interstitial is loaded in every case, so it is there as the last resort; a row varies only
// the secondary network and the rewarded video.
TEST_P(FallbackChain, TriesTheNetworksInOrderAndStartsNoLoadOfItsOwn) {
  const ChainCase& c = GetParam();
  AllAdsFunctions& m = load_manager();
  m.initInterstitial("u-inter");
  if (c.secondary_ready) sim.secondary().initialize("game-id", false);
  seconds(0.5);
  // Must come after the interstitial has loaded: from here on primary loads fail, which leaves the
  // rewarded video missing but the interstitial ready.
  if (!c.rewarded_loaded) sim.set_ad_setting("primary", "fill", 0);
  m.RequestRewardBasedVideo("u-rewarded");
  seconds(0.5);
  // The number of actions so far, which is the index of the first one the call can add; the loop
  // below looks for loads from there on.
  const std::size_t loads_before = actions.size();
  call(m, c.op);
  EXPECT_EQ(on_screen(), c.expect_shown);
  for (std::size_t i = loads_before; i < actions.size(); ++i)
    EXPECT_EQ(actions[i].find(" load "), std::string::npos) << actions[i];
  EXPECT_EQ(faults(), 0u);
}

// The rows fix the order of each chain. With no secondary ad, showSecondaryInterstitial goes to
// the interstitial even though a rewarded video is loaded, and showSecondaryOrRewardedInterstitial
// tries the rewarded video first. ShowSecondaryRewarded stops after the rewarded video: its last
// row expects an empty screen although an interstitial is ready.
INSTANTIATE_TEST_SUITE_P(
    Chains, FallbackChain,
    ::testing::Values(ChainCase{"showSecondaryInterstitial", true, true, {"secondary"}},
                      ChainCase{"showSecondaryInterstitial", false, true, {"interstitial"}},
                      ChainCase{"showSecondaryOrPrimaryInterstitial", true, false, {"secondary"}},
                      ChainCase{"showSecondaryOrPrimaryInterstitial", false, false, {"interstitial"}},
                      ChainCase{"showSecondaryOrRewardedInterstitial", true, true, {"secondary"}},
                      ChainCase{"showSecondaryOrRewardedInterstitial", false, true, {"rewarded"}},
                      ChainCase{"showSecondaryOrRewardedInterstitial", false, false, {"interstitial"}},
                      ChainCase{"ShowSecondaryRewarded", true, true, {"secondary"}},
                      ChainCase{"ShowSecondaryRewarded", false, true, {"rewarded"}},
                      ChainCase{"ShowSecondaryRewarded", false, false, {}}),
    CaseNames{});

// ---- lifetime ----

TEST_F(AdManagerTest, ALaterManagerDestroysItselfAndInstanceKeepsTheFirst) {
  AllAdsFunctions& first = load_manager();
  EXPECT_TRUE(first.game_object().survives_scene_load());
  // The first manager survives this load, so for a moment the scene holds two; the frame that
  // follows lets the newcomer's destruction take effect.
  engine.load_scene_text(kManagerScene, "ads.json");
  frames(1);
  EXPECT_EQ(engine.find_all("AdsManager").size(), 1u);
  EXPECT_EQ(&AllAdsFunctions::Instance(), &first);
  // The cast makes both sides AdManager pointers, so the two lookups are compared as one object.
  EXPECT_EQ(&ad_instance(), static_cast<AdManager*>(&first));
  sim.secondary().initialize("game-id", false);
  seconds(0.5);  // the network calls its listeners; the copy has left them
  EXPECT_TRUE(sim.secondary().is_ready("video"));
}

TEST_F(AdManagerTest, WithoutAManagerInstanceIsAMissingObject) {
  EXPECT_THROW(AllAdsFunctions::Instance(), MissingReference);
  EXPECT_THROW(ad_instance(), MissingReference);
}

TEST_F(AdManagerTest, InstanceFindsAnActiveManagerAndKeepsIt) {
  load_manager();
  // With the stored instance forgotten, the next Instance call has to search the loaded objects
  // for a manager.
  reset_class_wide_fields();  // as if no manager had registered
  AllAdsFunctions& found = AllAdsFunctions::Instance();
  EXPECT_EQ(found.game_object().name(), "AdsManager");
  engine.destroy(found.game_object());
  // Instance must notice that the manager it kept has been destroyed, and throw instead of
  // returning it.
  EXPECT_THROW(AllAdsFunctions::Instance(), MissingReference);
}

}  // namespace
}  // namespace ps::test

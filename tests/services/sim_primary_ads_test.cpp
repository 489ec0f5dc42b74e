/*
 * Drives the simulated primary ad network through banners, interstitials and the rewarded video on
 * a clock the test controls. Loads, shows and closes only start something; the events that follow
 * come out of pump, which run_to calls once a frame. Full-screen ads appear on an AdScreen shared
 * between the network and the test, so a test can look at what is showing or close it as a person
 * would. Expected times follow from the settings: half a second to load and two seconds on screen.
 */
#include "services/sim_primary_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ps {
namespace {

class SimPrimaryAdsTest : public ::testing::Test {
 protected:
  std::shared_ptr<AdScreen> screen = std::make_shared<AdScreen>();
  // The settings are fill, latency and display in that order: each load succeeds, takes 0.5 s, and
  // a full-screen ad stays up for 2 s. The screen is declared first because it is passed in here.
  SimPrimaryAds ads{AdSimSettings{1.0, 0.5, 2.0}, 11, screen};
  double now = 0;
  std::vector<std::string> events;

  // Frames of 1/60 s up to t, pumping at each frame start as the frame loop does.
  void run_to(double t) {
    // Adding 1/60 repeatedly leaves rounding errors, and the 1e-9 stops a sum a hair below t from
    // costing an extra frame: run_to(0.5) is 30 pumps, not 31. Time only moves forward, so t
    // counts from the start of the test, and a t already reached pumps nothing.
    while (now + 1e-9 < t) {
      now += 1.0 / 60;
      ads.pump(now);
    }
  }
};

TEST_F(SimPrimaryAdsTest, BannerDrawsOnceLoadedAndWhileNotHidden) {
  auto view = ads.create_banner_view("banner-unit", kAdSizeBanner, AdPosition::Bottom);
  view->load_ad(AdRequest{});
  // The load ends no earlier than the pump at 0.5 s, so nothing is drawn straight after the call.
  EXPECT_TRUE(ads.shown_banners().empty());
  run_to(0.5);
  auto shown = ads.shown_banners();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].unit, "banner-unit");
  EXPECT_EQ(shown[0].size, kAdSizeBanner);
  EXPECT_EQ(shown[0].position, AdPosition::Bottom);
  view->hide();
  EXPECT_TRUE(ads.shown_banners().empty());
  view->show();
  EXPECT_EQ(ads.shown_banners().size(), 1u);
}

TEST_F(SimPrimaryAdsTest, BannerThatDoesNotFillNeverDraws) {
  ads.sim().settings().fill = 0;
  auto view = ads.create_banner_view("u", kAdSizeMediumRectangle, AdPosition::BottomLeft);
  std::vector<AdAction> actions;
  const Connection heard1 = ads.sim().add_action_listener([&](const AdAction& a) { actions.push_back(a); });
  view->load_ad(AdRequest{});
  run_to(1);
  EXPECT_TRUE(ads.shown_banners().empty());
  // The load itself is the first action and its failure the second.
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[1].action, "failed");
  EXPECT_EQ(actions[1].detail, kAdNoFill);
}

TEST_F(SimPrimaryAdsTest, InterstitialLoadsShowsAndClosesItselfAfterTheDisplayTime) {
  auto ad = ads.create_interstitial("inter");
  const Connection heard3 = ad->on_ad_loaded.connect(
      [&] { events.push_back("loaded@" + std::to_string(static_cast<int>(now * 60 + 0.5))); });
  const Connection heard4 = ad->on_ad_closed.connect([&] { events.push_back("closed"); });
  ad->show();  // not loaded: nothing
  EXPECT_TRUE(screen->showing().empty());
  ad->load_ad(AdRequest{});
  // A second load before the first has ended is not merged with it; both report loaded at frame
  // 30.
  ad->load_ad(AdRequest{});
  run_to(0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded@30", "loaded@30"}));
  ASSERT_TRUE(ad->is_loaded());
  ad->show();
  // Showing uses up the loaded ad, so another show needs another load.
  EXPECT_FALSE(ad->is_loaded());
  ASSERT_EQ(screen->showing().size(), 1u);
  EXPECT_EQ(screen->showing()[0].kind, "interstitial");
  // Shown at 0.5 s for 2 s, the ad is due to close at 2.5 s. This stops at frame 149, about 2.483
  // s, just before; the next run ends at 2.55 s, just after.
  run_to(2.48);
  EXPECT_EQ(screen->showing().size(), 1u);
  run_to(2.55);
  EXPECT_TRUE(screen->showing().empty());
  EXPECT_EQ(events.back(), "closed");
}

TEST_F(SimPrimaryAdsTest, PersonClosingEarlyClosesAtTheNextFrame) {
  auto ad = ads.create_interstitial("inter");
  int closed = 0;
  const Connection heard5 = ad->on_ad_closed.connect([&] { ++closed; });
  ad->load_ad(AdRequest{});
  run_to(0.5);
  ad->show();
  run_to(1);
  EXPECT_TRUE(screen->close_top());
  EXPECT_EQ(closed, 0);  // delivered at frame start, not from inside the close
  run_to(1.02);
  EXPECT_EQ(closed, 1);
  // The display time would have ended at 2.5 s, so running to 5 s proves that it does not close
  // the ad a second time.
  run_to(5);
  EXPECT_EQ(closed, 1);  // the display timer finds it gone
}

TEST_F(SimPrimaryAdsTest, RewardedVideoIsOneObjectWithItsSixEventsInOrder) {
  auto video = ads.rewarded_video();
  EXPECT_EQ(video, ads.rewarded_video());
  const Connection heard6 = video->on_ad_loaded.connect([&] { events.push_back("loaded"); });
  const Connection heard7 = video->on_ad_failed_to_load.connect([&](const AdError& f) {
    events.push_back("failed " + std::to_string(static_cast<int>(f.code)) + " " + f.message);
  });
  const Connection heard8 = video->on_ad_opening.connect([&] { events.push_back("opening"); });
  const Connection heard9 = video->on_ad_started.connect([&] { events.push_back("started"); });
  const Connection heard10 =
      video->on_ad_rewarded.connect([&](const AdReward&) { events.push_back("rewarded"); });
  const Connection heard11 = video->on_ad_closed.connect([&] { events.push_back("closed"); });

  // With fill at 0 the load fails, which puts the failure event first in the list; the second load
  // runs with fill back at 1.
  ads.sim().settings().fill = 0;
  video->load_ad(AdRequest{}, "rv");
  run_to(0.5);
  ads.sim().settings().fill = 1;
  video->load_ad(AdRequest{}, "rv");
  run_to(1.0);
  video->show();
  // Shown at 1.0 s, the video ends at 3.0 s. The reward comes before the close, so a game can
  // already count it when closed arrives.
  run_to(3.1);
  EXPECT_EQ(events, (std::vector<std::string>{"failed 3 No fill", "loaded", "opening", "started", "rewarded",
                                              "closed"}));
}

TEST_F(SimPrimaryAdsTest, RewardedVideoClosedEarlyPaysNothing) {
  auto video = ads.rewarded_video();
  int rewards = 0, closes = 0;
  const Connection heard12 = video->on_ad_rewarded.connect([&](const AdReward&) { ++rewards; });
  const Connection heard13 = video->on_ad_closed.connect([&] { ++closes; });
  video->load_ad(AdRequest{}, "rv");
  run_to(0.5);
  video->show();
  run_to(1);
  // Half a second into a two-second video. The run to 4 s passes the full display time, so a late
  // reward would be caught.
  screen->close_top();
  run_to(4);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(closes, 1);
}

TEST_F(SimPrimaryAdsTest, AdsOutliveTheirQueueSafely) {
  auto ad = ads.create_interstitial("inter");
  ad->load_ad(AdRequest{});
  run_to(0.5);
  ad->show();
  ad.reset();  // the game let go of it while on screen
  // The display still ends at 2.5 s with the interstitial object gone, and the screen must empty
  // without it.
  run_to(3);
  EXPECT_TRUE(screen->showing().empty());
}

// Every load is recorded with the consent it carries, and the latest is kept for scripts.
TEST_F(SimPrimaryAdsTest, EveryLoadCarriesItsConsent) {
  struct Case {
    // The three flags are personalised, child-directed and under age, in that order; the detail
    // text names the last two only when they are set.
    AdConsent consent;
    const char* detail;
  } cases[] = {{{}, "non-personalised"},
               {{true, false, false}, "personalised"},
               {{false, true, false}, "non-personalised, child-directed"},
               {{false, false, true}, "non-personalised, under age"}};
  std::vector<AdAction> loads;
  const Connection heard2 = ads.sim().add_action_listener([&](const AdAction& a) {
    if (a.action == "load") loads.push_back(a);
  });
  auto banner = ads.create_banner_view("b", kAdSizeBanner, AdPosition::Bottom);
  auto inter = ads.create_interstitial("i");
  EXPECT_FALSE(ads.sim().last_request());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.detail);
    loads.clear();
    banner->load_ad(AdRequest{c.consent});
    inter->load_ad(AdRequest{c.consent});
    ads.rewarded_video()->load_ad(AdRequest{c.consent}, "rv");
    // One load each from banner, interstitial and rewarded video. No pump has run, so loads are
    // recorded inside the call; four cases of three make the 12 requests checked at the end.
    ASSERT_EQ(loads.size(), 3u);
    for (const AdAction& a : loads) EXPECT_EQ(a.detail, c.detail) << a.kind;
    EXPECT_EQ(ads.sim().last_request(), c.consent);
  }
  EXPECT_EQ(ads.sim().requests(), 12u);
}

// Banner and interstitial events, in order, each failure with its code.
TEST_F(SimPrimaryAdsTest, BannerAndInterstitialReportEachEventWithItsCode) {
  auto banner = ads.create_banner_view("b", kAdSizeBanner, AdPosition::Bottom);
  auto inter = ads.create_interstitial("i");
  auto code = [](const AdError& e) { return " " + std::to_string(static_cast<int>(e.code)); };
  const Connection heard14 = banner->on_ad_loaded.connect([&] { events.push_back("banner loaded"); });
  const Connection heard15 = banner->on_ad_failed_to_load.connect(
      [&](const AdError& e) { events.push_back("banner failed" + code(e)); });
  const Connection heard16 = inter->on_ad_loaded.connect([&] { events.push_back("loaded"); });
  const Connection heard17 = inter->on_ad_failed_to_load.connect(
      [&](const AdError& e) { events.push_back("failed to load" + code(e)); });
  const Connection heard18 = inter->on_ad_failed_to_show.connect(
      [&](const AdError& e) { events.push_back("failed to show" + code(e)); });
  const Connection heard19 = inter->on_ad_opened.connect([&] { events.push_back("opened"); });
  const Connection heard20 = inter->on_ad_impression.connect([&] { events.push_back("impression"); });
  const Connection heard21 = inter->on_ad_closed.connect([&] { events.push_back("closed"); });

  ads.sim().settings().fill = 0;
  banner->load_ad(AdRequest{});
  inter->load_ad(AdRequest{});
  run_to(0.5);
  inter->show();
  EXPECT_EQ(events.size(), 2u) << "a failed show is reported at the next frame, not from inside show";
  // Delivers the failed show while fill is still 0, so its event stands before those of the second
  // round of loads.
  run_to(0.6);
  ads.sim().settings().fill = 1;
  banner->load_ad(AdRequest{});
  inter->load_ad(AdRequest{});
  // Loads begun at 0.6 s end at 1.1 s; shown then, the interstitial closes at 3.1 s, inside the
  // run to 3.2 s.
  run_to(1.1);
  inter->show();
  run_to(3.2);
  EXPECT_EQ(events, (std::vector<std::string>{"banner failed 3", "failed to load 3", "failed to show 4",
                                              "banner loaded", "loaded", "opened", "impression", "closed"}));
}

// The start reports back once, at a later frame; an application id the network cannot take is an error.
TEST_F(SimPrimaryAdsTest, StartReportsItsCompletionAtTheNextFrame) {
  std::vector<std::string> done;
  auto record = [&](const std::optional<AdError>& failure) {
    done.push_back(failure ? failure->message + " " + std::to_string(static_cast<int>(failure->code)) : "ok");
  };
  ads.start("app-1", record);
  ads.start("", record);
  EXPECT_TRUE(done.empty());
  run_to(0.1);
  EXPECT_EQ(done, (std::vector<std::string>{"ok", "no application id 1"}));
  // The failed start counts as well.
  EXPECT_EQ(ads.start_count(), 2);
}

}  // namespace
}  // namespace ps

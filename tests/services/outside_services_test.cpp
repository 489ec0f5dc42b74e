/*
 * Checks the simulated services a game runs against: ads, push, cloud messaging and video clips.
 * Settings text passes through Settings::from_text into SimServiceSettings, which builds a
 * SimServices whose ad networks scripts can then tune. Push and messaging answer at a later pump
 * and not inside the call, so their tests call, check that nothing was heard, then pump. The video
 * tests write small clips into a temporary folder and read them back through ClipVideo, directly
 * at first and at the end through a scene's VideoPlayer.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/engine.h"
#include "services/clip_file.h"
#include "services/sim_services.h"
#include "services/video_backend.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

// ---- simulation settings ----

TEST(SimSettings, ComeFromTheSettingsFileWithDefaultsForWhatIsAbsent) {
  // Primary leaves out display and secondary gives nothing but display, so the 2.0, 1.0 and 0.5
  // expected below can only be defaults, filled in key by key and not network by network.
  Settings s = Settings::from_text(
      R"({"ads": {"primary": {"fill": 0.25, "latency": 1.5}, "secondary": {"display": 4}},
          "messaging": {"status": "Missing", "token": "tok"}})",
      "settings.json");
  SimServiceSettings sim = SimServiceSettings::from(s, "/data", 9);
  EXPECT_DOUBLE_EQ(sim.primary.fill, 0.25);
  EXPECT_DOUBLE_EQ(sim.primary.latency, 1.5);
  EXPECT_DOUBLE_EQ(sim.primary.display, 2.0);
  EXPECT_DOUBLE_EQ(sim.secondary.fill, 1.0);
  EXPECT_DOUBLE_EQ(sim.secondary.latency, 0.5);
  EXPECT_DOUBLE_EQ(sim.secondary.display, 4.0);
  EXPECT_EQ(sim.messaging_status, DependencyStatus::Missing);
  EXPECT_EQ(sim.messaging_token, "tok");
  EXPECT_EQ(sim.analytics_queue, "/data/analytics_queue.jsonl");
}

TEST(SimSettings, ABadValueNamesTheFileAndLine) {
  const char* bad[] = {
      "{\"ads\": {\n\"primary\": {\"fill\": 2}}}",
      "{\"ads\": {\n\"secondary\": {\"latency\": \"soon\"}}}",
      "{\"messaging\":\n{\"status\": \"Sleepy\"}}",
  };
  for (const char* text : bad) {
    try {
      SimServiceSettings::from(Settings::from_text(text, "settings.json"), "", 1);
      ADD_FAILURE() << text;
    } catch (const SettingsError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("settings.json:2", 0), 0u) << e.what();
    }
  }
}

TEST(SimSettings, ScriptsChangeOneSettingOfOneNetworkAndUnknownNamesAreErrors) {
  Log log;
  SimServices sim(SimServiceSettings{}, log);
  sim.set_ad_setting("secondary", "latency", 0);
  sim.set_ad_setting("primary", "display", 7.5);
  EXPECT_DOUBLE_EQ(sim.secondary().sim().settings().latency, 0);
  EXPECT_DOUBLE_EQ(sim.primary().sim().settings().display, 7.5);
  // Secondary's latency was just set to 0, yet primary keeps its default: each network holds its
  // own settings.
  EXPECT_DOUBLE_EQ(sim.primary().sim().settings().latency, 0.5);
  struct Bad {
    const char* network;
    const char* setting;
    double value;
  };
  for (Bad b : {Bad{"tertiary", "fill", 1}, Bad{"primary", "speed", 1}, Bad{"primary", "fill", 1.5},
                Bad{"secondary", "latency", -1}}) {
    EXPECT_THROW(sim.set_ad_setting(b.network, b.setting, b.value), std::invalid_argument)
        << b.network << b.setting;
  }
}

TEST(SimSettings, AShownAdCarriesItsObjectSoTheGameCanNameIt) {
  Log log;
  SimServices sim(SimServiceSettings{}, log);
  // All three ads use the same unit string, so only the id, the address of the ad object, can tell
  // them apart.
  auto view = sim.primary().create_banner_view("same-unit", kAdSizeBanner, AdPosition::Top);
  auto other = sim.primary().create_banner_view("same-unit", kAdSizeBanner, AdPosition::Top);
  auto inter = sim.primary().create_interstitial("same-unit");
  view->load_ad({});
  other->load_ad({});
  // Hidden while its load is still pending: the finished load must not bring it back, which leaves
  // view as the one banner drawn.
  other->hide();
  inter->load_ad({});
  sim.pump(0.5);
  inter->show();
  AdScreenState screen = sim.screen();
  ASSERT_EQ(screen.banners.size(), 1u);
  EXPECT_EQ(screen.banners[0].id, view.get());
  ASSERT_EQ(screen.full_screen.size(), 1u);
  EXPECT_EQ(screen.full_screen[0].id, inter.get());
  EXPECT_TRUE(sim.close_shown());
  EXPECT_FALSE(sim.close_shown());
}

// ---- push and cloud messaging ----

TEST(Push, ABadAppIdLeavesPushOffWithOneErrorLine) {
  Log log;
  SimPushService push(log);
  push.begin_setup("not-an-id", "");
  push.set_notification_opened_handler([](const NotificationOpened&) {});
  push.end_setup();
  EXPECT_FALSE(push.set_up());
  EXPECT_EQ(log.error_count(), 1u);
  // Hex digits of either case pass, in groups of 8, 4, 4, 4 and 12. The next id has 11 digits in
  // its last group, and the one after has an underscore where the first hyphen belongs.
  EXPECT_TRUE(is_push_app_id("0A1B2C3D-4e5f-6071-8293-a4b5c6d7e8f9"));
  EXPECT_FALSE(is_push_app_id("0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f"));
  EXPECT_FALSE(is_push_app_id("0a1b2c3d_4e5f-6071-8293-a4b5c6d7e8f9"));
}

TEST(Push, NotificationsOpenedBeforeTheSetUpReachTheHandlerAfterIt) {
  Log log;
  SimPushService push(log);
  std::vector<std::string> opened;
  push.simulate_opened({"n-1", "b", "a"});
  // No handler is in place during this pump, so it must keep the notification waiting instead of
  // dropping it.
  push.pump();
  push.begin_setup("0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9", "");
  push.set_notification_opened_handler(
      [&](const NotificationOpened& n) { opened.push_back(n.notification_id); });
  push.end_setup();
  EXPECT_TRUE(opened.empty());
  push.pump();
  EXPECT_EQ(opened, std::vector<std::string>{"n-1"});
}

TEST(Messaging, TheCheckEndsAtTheNextPumpAndOnlyAnAvailablePlatformHandsOutItsToken) {
  SimCloudMessaging messaging(DependencyStatus::PermissionDenied, "tok");
  std::vector<std::string> heard;
  const Connection heard1 =
      messaging.token_received.connect([&](const TokenReceived& t) { heard.push_back("token " + t.token); });
  const Connection heard2 = messaging.message_received.connect(
      [&](const MessageReceived& m) { heard.push_back("from " + m.from); });
  messaging.check_dependencies_async([&](DependencyStatus s) { heard.push_back(std::string(to_string(s))); });
  EXPECT_TRUE(heard.empty()) << "never inside the call";
  messaging.pump();
  messaging.set_status(DependencyStatus::Available);
  messaging.check_dependencies_async([&](DependencyStatus s) { heard.push_back(std::string(to_string(s))); });
  messaging.simulate_message({"server", "hi"});
  messaging.pump();
  // Another check that ends as Available must not hand out the token again. Its callback records
  // nothing, so a repeated token would show as an extra entry in heard.
  messaging.check_dependencies_async([](DependencyStatus) {});
  messaging.pump();
  EXPECT_EQ(heard, (std::vector<std::string>{"PermissionDenied", "Available", "token tok", "from server"}));
}

// ---- video ----

class VideoTest : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("ps_video_" + std::to_string(getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }

  // A tiny clip: 16 x 16, four grey frames at 25 a second, each a step brighter.
  fs::path write_clip(const std::string& name) {
    ClipPictures pictures{16, 16, 25, {}};
    for (int f = 0; f < 4; ++f) pictures.frames.emplace_back(16 * 16 * 3, std::uint8_t(40 + f));
    // The temporary stream closes at the end of this statement, so the clip is complete on disk
    // before its path is returned.
    std::ofstream(dir / name, std::ios::binary) << encode_clip(pictures);
    return dir / name;
  }
  ClipVideo video;
};

TEST_F(VideoTest, PreparingDecodesTheFirstFrames) {
  std::string error;
  auto clip = video.prepare(write_clip("intro.clip").string(), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->width, 16);
  EXPECT_EQ(clip->height, 16);
  EXPECT_EQ(clip->frames_decoded, ClipVideo::kFramesToPrepare);
  EXPECT_EQ(clip->first_frame_rgba.size(), 16u * 16u * 4u);
}

// The fixture's frames start every 0.04 s and grow brighter by one step each; the last one holds.
TEST_F(VideoTest, APlayedClipShowsTheFrameDueAtEachTimeAndHoldsItsLast) {
  std::string error;
  auto stream = video.open(write_clip("intro.clip").string(), error);
  ASSERT_TRUE(stream) << error;
  struct Case {
    double seconds;
    int index;
  };
  // The frame due is seconds times 25, rounded down and held at 3: 0.039 gives 0.975, frame 0;
  // 0.041 gives 1.025, frame 1; 0.121 gives 3.025, frame 3. The last row asks for 0.05 after 60
  // and still expects 3, not 1, because a stream does not step back to earlier frames.
  const Case cases[] = {{0, 0}, {0.039, 0}, {0.041, 1}, {0.1, 2}, {0.121, 3}, {0.5, 3}, {60, 3}, {0.05, 3}};
  // A red of -1 means no picture seen yet; a real byte is 0 to 255, so the first case skips both
  // comparisons.
  int index = 0, red = -1;
  for (const Case& c : cases) {
    const ClipFrame* f = stream->frame_at(c.seconds);
    ASSERT_NE(f, nullptr) << c.seconds;
    EXPECT_EQ(f->index, c.index) << c.seconds << " s";
    ASSERT_EQ(f->rgba.size(), 16u * 16u * 4u);
    // A later frame is brighter, the same frame the same: the picture is the one decoded for the index.
    if (f->index > index) {
      EXPECT_GT(f->rgba[0], red) << "frame " << f->index;
    } else if (red >= 0) {
      EXPECT_EQ(f->rgba[0], red) << "frame " << f->index;
    }
    index = f->index;
    red = f->rgba[0];
  }
}

TEST_F(VideoTest, AMissingOrBrokenClipSaysWhy) {
  { std::ofstream(dir / "broken.clip") << "this is not a video"; }
  for (const char* name : {"absent.clip", "broken.clip"}) {
    std::string error;
    EXPECT_FALSE(video.prepare((dir / name).string(), error)) << name;
    EXPECT_FALSE(error.empty()) << name;
    // Cleared so that the message checked next can only come from open.
    error.clear();
    EXPECT_EQ(video.open((dir / name).string(), error), nullptr) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

// Where nothing shows a clip, a readable file is enough and nothing is decoded (a broken clip passes).
TEST_F(VideoTest, WithoutDecodingAClipIsReadyWhenItsFileCanBeRead) {
  { std::ofstream(dir / "broken.clip") << "this is not a video"; }
  auto ready = readable_clip_backend(dir);
  std::string error;
  EXPECT_TRUE(ready("broken.clip", error)) << error;
  EXPECT_FALSE(ready("absent.clip", error));
  EXPECT_NE(error.find("absent.clip"), std::string::npos) << error;
}

TEST_F(VideoTest, ScenePlayersPrepareThroughTheServiceRelativeToTheContentFolder) {
  write_clip("intro.clip");
  Engine engine;
  auto& player = engine.create_object("screen").add_component<VideoPlayer>();
  // The backend is shared by players and not owned by this one, so it is set back to null below.
  // The check in between is an EXPECT, which carries on after a failure and so cannot skip the
  // reset.
  VideoPlayer::backend() = video_player_backend(video, dir);
  player.clip = "intro.clip";
  player.prepare();
  EXPECT_TRUE(player.is_prepared());
  player.clip = "missing.clip";
  // The player was prepared with intro.clip a moment ago; a failed prepare must not leave that
  // success standing.
  player.prepare();
  VideoPlayer::backend() = nullptr;
  EXPECT_FALSE(player.is_prepared());
  EXPECT_EQ(engine.log().recent().back().text.rfind("video clip 'missing.clip' could not be prepared: ", 0),
            0u);
}

}  // namespace
}  // namespace ps

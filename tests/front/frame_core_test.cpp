// The frame core on a fake clock and a fake surface: which fixed frames run, what is drawn and presented,
// when sound opens, what the curtain takes.
#include "app/front/frame_core.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/runtime/runtime.h"
#include "tests/app/fixture_run.h"
#include "tests/front/window_events.h"

namespace ps::test {
namespace {

// Draws nothing: says what the core asked of it, and reports a change only when the test made one.
class FakeFront : public FrontEnd {
 public:
  // Time moves only when a test changes `clock`, so the gap between two refreshes is exact.
  double now() override { return clock; }
  Viewport viewport() override { return {1280, 720}; }
  SDL_Point window_size() override { return {1280, 720}; }
  // A whole draw happens whether or not anything changed. Either kind of draw uses up `changed`,
  // so a test has to set it again before the next "draw changed"; a refused draw leaves no trace.
  bool draw(Viewport, bool only_if_changed) override {
    if (only_if_changed && !changed) return false;
    trace.push_back(only_if_changed ? "draw changed" : "draw whole");
    changed = false;
    return true;
  }
  void draw_curtain(Viewport) override { trace.push_back("curtain"); }
  void present() override { trace.push_back("present"); }
  void show_notice(const std::string&, double) override {}
  void open_sound() override { trace.push_back("open sound"); }
  void sync_sound(bool silenced) override { trace.push_back(silenced ? "sound silenced" : "sound"); }

  // Empties the trace as it returns it, so each expectation covers only the calls since the last
  // take.
  std::vector<std::string> take() { return std::exchange(trace, {}); }

  double clock = 100;
  bool changed = false;
  std::vector<std::string> trace;
};

// A left press for FrameCore::input, whose result tells whether the event may go on to the game.
SDL_Event mouse_down() {
  SDL_Event ev{};
  ev.type = SDL_MOUSEBUTTONDOWN;
  ev.button.button = SDL_BUTTON_LEFT;
  ev.button.x = 5;
  ev.button.y = 5;
  return ev;
}

class FrameCoreTest : public ::testing::Test {
 protected:
  FrameCoreTest() : rt(options()) {}
  static RuntimeOptions options() {
    // This runs while the constructor prepares the argument for `rt`, so the Probe type is
    // registered before the runtime is built.
    types().add<Probe>();
    RuntimeOptions ro;
    ro.content_dir = fixture_dir();
    return ro;
  }
  // Fixed frames the game ran in one refresh `seconds` (and a hair, against rounding) after the last.
  std::uint64_t frames_after(FrameCore& core, double seconds) {
    // The count is a difference because the runtime lives through the whole test and keeps its
    // frame number when a test builds another core on it.
    const std::uint64_t before = rt.frame();
    front.clock += seconds + 1e-9;
    core.refresh();
    return rt.frame() - before;
  }
  // Each test's core refers to both of these members; being local to the test body, it is gone
  // before they are.
  Runtime rt;
  FakeFront front;
};

// A loop that reads the clock a millisecond or three early or late would run now none, now two frames
// a refresh at the display's own rate; snapped to whole refreshes it runs exactly one.
TEST_F(FrameCoreTest, RefreshesThatReadTheClockEarlyOrLateEachRunOneFrameAtTheDisplaysRate) {
  const double f = FrameCore::kFrame;
  const std::vector<double> jitter{0.003, -0.003, 0.0025, -0.001, 0.004, -0.004, 0.0, 0.002, -0.0035, 0.001};
  auto frames_per_refresh = [&](double refresh_period) {
    FrameOptions fo;
    fo.refresh_period = refresh_period;
    FrameCore core(rt, front, fo);
    core.start();
    std::vector<std::uint64_t> runs;
    double late = 0;
    for (int r = 0; r < 120; ++r) {
      const double next = jitter[static_cast<std::size_t>(r) % jitter.size()];
      // Each reading is off by its own jitter from an even beat, so the previous offset is taken
      // back out and the errors do not add up. The first two gaps are f + 0.003 and f - 0.006,
      // about 19.7 and 10.7 ms.
      runs.push_back(frames_after(core, f + next - late));
      late = next;
    }
    return runs;
  };
  const auto snapped = frames_per_refresh(f);
  EXPECT_EQ(snapped, std::vector<std::uint64_t>(120, 1));
  // A refresh period of 0 turns snapping off, which shows that the same readings would otherwise
  // give an uneven run.
  const auto unsnapped = frames_per_refresh(0);
  EXPECT_NE(unsnapped, std::vector<std::uint64_t>(120, 1)) << "the jitter is enough to show without snapping";

  FrameOptions fo;
  fo.refresh_period = f;
  FrameCore core(rt, front, fo);
  core.start();
  EXPECT_EQ(frames_after(core, 2 * f + 0.002), 2u) << "a refresh missed: two frames, the game keeps time";
  // At 0.4 of a frame from the nearest whole refresh the gap is not snapped. The 0.6 stays banked,
  // and the 0.4 that follows completes one frame.
  EXPECT_EQ(frames_after(core, 0.6 * f), 0u) << "far from a whole refresh, the time counts as it is";
  EXPECT_EQ(frames_after(core, 0.4 * f), 1u);
}

TEST_F(FrameCoreTest, RunsOneFixedFramePerSixtiethOfASecondAndCatchesUpAQuarterSecondAtMost) {
  struct Case {
    const char* what;
    std::vector<double> gaps;
    std::uint64_t frames;
  };
  const double f = FrameCore::kFrame;
  // The stall shows the cap: 2 seconds would be 120 frames, but a quarter second at 60 a second
  // allows 15. At 144 Hz most of the time is carried over between refreshes, and the 144 gaps
  // still add up to 60 frames.
  for (const Case& c : {Case{"one frame's time", {f}, 1}, Case{"half a frame twice", {f / 2, f / 2}, 1},
                        Case{"a display at 144 Hz for a second", std::vector<double>(144, 1.0 / 144), 60},
                        Case{"a stall of two seconds", {2.0}, 15}}) {
    // A new core for each case starts with no time banked from the case before.
    FrameCore core(rt, front, {});
    core.start();
    std::uint64_t frames = 0;
    for (double gap : c.gaps) frames += frames_after(core, gap);
    EXPECT_EQ(frames, c.frames) << c.what;
  }
}

TEST_F(FrameCoreTest, DrawsWholeOnlyWhenExposedAndPresentsOnlyWhatChanged) {
  FrameCore core(rt, front, {});
  core.start();
  // The clock stands still throughout this test, so what is drawn here does not depend on time
  // passing.
  front.changed = true;
  core.refresh();
  EXPECT_EQ(front.take(), (std::vector<std::string>{"draw whole", "present", "open sound", "sound"}));
  EXPECT_FALSE(core.refresh().drew);
  EXPECT_EQ(front.take(), (std::vector<std::string>{"sound"})) << "a still frame is left on screen";
  front.changed = true;
  EXPECT_TRUE(core.refresh().drew);
  EXPECT_EQ(front.take(), (std::vector<std::string>{"draw changed", "present", "sound"}));
  core.window_event(window_event(SDL_WINDOWEVENT_MOVED));
  core.refresh();
  EXPECT_EQ(front.take(), (std::vector<std::string>{"sound"})) << "a moved window keeps its pixels";
  core.window_event(window_event(SDL_WINDOWEVENT_SIZE_CHANGED));
  core.refresh();
  EXPECT_EQ(front.take(), (std::vector<std::string>{"draw whole", "present", "sound"}));
  // Nothing has changed on the front, so only the request itself can cause this draw.
  core.redraw();
  EXPECT_TRUE(core.refresh().drew);
}

TEST_F(FrameCoreTest, OpensSoundOnceAFrameIsOnScreen) {
  FrameOptions page;
  page.shown_on_return = true;
  FrameCore core(rt, front, page);
  core.start();
  core.refresh();
  EXPECT_EQ(front.take(), (std::vector<std::string>{"draw whole", "present"}))
      << "the page's frame shows only when its refresh returns";
  // Nothing changed, so this refresh draws nothing; it opens the sound because the first frame has
  // been shown by now.
  core.refresh();
  EXPECT_EQ(front.take(), (std::vector<std::string>{"open sound", "sound"}));
}

TEST_F(FrameCoreTest, AwayNothingRunsAndOnReturnTheFrozenGameWaitsUnderTheCurtainForATap) {
  FrameCore core(rt, front, {});
  core.start();
  core.window_event(window_event(SDL_WINDOWEVENT_FOCUS_GAINED));
  frames_after(core, FrameCore::kFrame);
  front.take();

  EXPECT_TRUE(core.window_event(window_event(SDL_WINDOWEVENT_FOCUS_LOST))) << "the moment to save";
  // A full second passes while away, and it must neither run frames now nor be made up later.
  EXPECT_EQ(frames_after(core, 1.0), 0u);
  EXPECT_TRUE(core.frozen());
  EXPECT_FALSE(core.input(mouse_down())) << "away, nothing reaches the game";
  EXPECT_EQ(front.take(), (std::vector<std::string>{"sound silenced"}));

  EXPECT_FALSE(core.window_event(window_event(SDL_WINDOWEVENT_FOCUS_GAINED)));
  EXPECT_EQ(frames_after(core, 1.0), 0u);
  // The order matters: the curtain goes over a freshly drawn whole frame, and both are there
  // before the frame is presented.
  EXPECT_EQ(front.take(), (std::vector<std::string>{"sound silenced", "draw whole", "curtain", "present"}));
  EXPECT_FALSE(core.input(mouse_down())) << "the tap that lowers the curtain presses nothing";
  EXPECT_FALSE(core.frozen());
  // Two seconds went by in the frozen state, yet one frame's time gives one frame, so none of it
  // was banked.
  EXPECT_EQ(frames_after(core, FrameCore::kFrame), 1u) << "the time away is not caught up";
  EXPECT_TRUE(core.input(mouse_down()));
}

// A lost drawing surface (the page's WebGL context) freezes even a scripted run: nothing is drawn on it, the
// clock holds, and once the front end has rebuilt and says it is back the game waits under the curtain.
TEST_F(FrameCoreTest, ALostSurfaceFreezesUntilItIsBackThenTheCurtainWaitsForATap) {
  // Both passes share the runtime and the front, so the trace is emptied after the first frame of
  // each. A scripted run ignores the loss of the window, as the next test shows, but not the loss
  // of the surface.
  for (bool scripted : {false, true}) {
    FrameOptions o;
    o.scripted = scripted;
    FrameCore core(rt, front, o);
    core.start();
    frames_after(core, FrameCore::kFrame);
    front.take();

    EXPECT_TRUE(core.surface_lost(true)) << "the moment to save; scripted " << scripted;
    EXPECT_FALSE(core.surface_lost(true)) << "saved once";
    EXPECT_EQ(frames_after(core, 1.0), 0u);
    EXPECT_FALSE(core.input(mouse_down()));
    EXPECT_EQ(front.take(), (std::vector<std::string>{"sound silenced"})) << "nothing drawn";

    EXPECT_FALSE(core.surface_lost(false));
    EXPECT_EQ(frames_after(core, 1.0), 0u);
    EXPECT_EQ(front.take(), (std::vector<std::string>{"sound silenced", "draw whole", "curtain", "present"}));
    EXPECT_FALSE(core.input(mouse_down())) << "the tap lowers the curtain only";
    EXPECT_EQ(frames_after(core, FrameCore::kFrame), 1u);
    EXPECT_TRUE(core.input(mouse_down()));
  }
}

TEST_F(FrameCoreTest, AScriptedRunNeverFreezes) {
  FrameOptions scripted;
  scripted.scripted = true;
  FrameCore core(rt, front, scripted);
  core.start();
  core.window_event(window_event(SDL_WINDOWEVENT_FOCUS_GAINED));
  core.window_event(window_event(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_FALSE(core.frozen());
  EXPECT_EQ(frames_after(core, FrameCore::kFrame), 1u);
}

TEST_F(FrameCoreTest, AHeldClockRunsNoFrameAndBanksNoTime) {
  bool held = true;
  FrameOptions gated;
  gated.clock_held = [&held] { return held; };
  int after_frames = 0;
  gated.after_frames = [&after_frames](Viewport) { ++after_frames; };
  FrameCore core(rt, front, gated);
  core.start();
  // 0.2 seconds would be 12 frames, which is below the quarter-second cap, so time banked by
  // mistake would show up as extra frames once the clock is released.
  EXPECT_EQ(frames_after(core, 0.2), 0u);
  EXPECT_EQ(after_frames, 1) << "held, the page still publishes where the pointer must go";
  held = false;
  EXPECT_EQ(frames_after(core, FrameCore::kFrame), 1u);
}

// As phone ad kits do, a full-screen ad silences the game while it shows, and the sound comes back when it
// closes.
TEST_F(FrameCoreTest, AFullScreenAdSilencesTheSoundUntilItCloses) {
  FrameCore core(rt, front, {});
  core.start();
  rt.set_ad_setting("primary", "fill", 1);
  auto ad = rt.services().primary().create_interstitial("unit");
  ad->load_ad(AdRequest{});
  // Loading takes game time, so frames are run until the ad is ready, for at most 600 of them, or
  // ten seconds.
  for (int i = 0; i < 600 && !ad->is_loaded(); ++i) frames_after(core, FrameCore::kFrame);
  ASSERT_TRUE(ad->is_loaded());
  // Only the last entry is checked, since the sound is synced on each refresh and the final state
  // is what the player hears. Taking the trace also keeps these entries out of the next check.
  ASSERT_EQ(front.take().back(), "sound");
  ad->show();
  frames_after(core, FrameCore::kFrame);
  EXPECT_EQ(front.take().back(), "sound silenced");
  ASSERT_TRUE(rt.services().close_shown());
  // The sound may take a second refresh to come back, and only the state after both is checked.
  frames_after(core, FrameCore::kFrame);
  frames_after(core, FrameCore::kFrame);
  EXPECT_EQ(front.take().back(), "sound");
}

// Sent away, the game may be killed without a word: what it holds is saved on the way out.
TEST(FrameCoreSaves, GoingAwaySavesThePreferences) {
  types().add<Probe>();
  // Declared before the runtime so that the folder outlives the game that saves into it.
  TempDir data;
  RuntimeOptions ro;
  ro.content_dir = fixture_dir();
  ro.data_dir = data.path();
  Runtime game(ro);
  FakeFront front;
  FrameCore core(game, front, {});
  core.start();
  int commits = 0;
  game.engine().prefs().set_commit_listener([&commits] { ++commits; });
  core.window_event(window_event(SDL_WINDOWEVENT_FOCUS_GAINED));
  // Gaining the focus saves nothing, so the one commit counted below comes from losing it.
  EXPECT_EQ(commits, 0);
  EXPECT_TRUE(core.window_event(window_event(SDL_WINDOWEVENT_FOCUS_LOST)));
  EXPECT_EQ(commits, 1) << "one save, a full checkpoint, on the way out";
  // The listener refers to the local `commits`, which goes out of scope before `game` does; left
  // in place, a commit during the runtime's teardown would write to a dead variable.
  game.engine().prefs().set_commit_listener(nullptr);
}

}  // namespace
}  // namespace ps::test

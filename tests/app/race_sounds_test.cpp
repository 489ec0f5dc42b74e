#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/bot/autoplay.h"
#include "app/runtime/runtime.h"
#include "engine/button.h"
#include "engine/effects.h"
#include "engine/game_object.h"
#include "game/runner_state.h"

namespace ps::test {
namespace {

void press(Runtime& rt, const std::string& control) {
  auto& b = rt.engine().find(control)->require_component<Button>();
  rt.pointer(b, PointerPhase::Down);
  // Stepping between the phases puts down and up in different frames.
  rt.step();
  rt.pointer(b, PointerPhase::Up);
  rt.step();
}

TEST(RaceSounds, ALostRaceSoundsItsLoseAndNotItsWin) {
  RuntimeOptions ro;
  ro.content_dir = std::string(PS_SOURCE_DIR) + "/content";
  Runtime rt(ro);
  rt.boot_into_race(3);
  Engine& e = rt.engine();
  auto& win = e.find("race_sounds/win_sound")->require_component<AudioSource>();
  auto& lose = e.find("race_sounds/lose_sound")->require_component<AudioSource>();
  auto& click = e.find("race_sounds/click_sound")->require_component<AudioSource>();
  press(rt, "tap");
  EXPECT_TRUE(click.is_playing()) << "the start control clicks";
  // The bound of 7200 frames, two minutes at 60 a second, ends the loop if the race is never lost;
  // the assert after it then reports that.
  for (int frame = 0; frame < 60 * 120 && !e.find("failpanel")->active_self(); ++frame) rt.step();
  ASSERT_TRUE(e.find("failpanel")->active_self());
  rt.step();
  EXPECT_TRUE(lose.is_playing());
  EXPECT_FALSE(win.is_playing());
}

// The frames on which each sound of the race scene started, by clip, while a race runs to its result and
// three seconds past it.
struct Heard {
  std::map<std::string, std::vector<int>> starts;
  bool won = false, lost = false;
  int crossed = -1;          // the frame the player's runner reached the line
  float music_after = 1.0f;  // the race music's volume at the end
};

Heard race_heard(int level, bool bot, bool hold) {
  RuntimeOptions ro;
  ro.content_dir = std::string(PS_SOURCE_DIR) + "/content";
  Runtime rt(ro);
  Autoplay autoplay(rt);
  autoplay.set_enabled(bot);
  rt.boot_into_race(level);
  Engine& e = rt.engine();
  press(rt, "tap");
  if (hold) rt.pointer(e.find("hold")->require_component<Button>(), PointerPhase::Down);
  Heard h;
  std::map<const AudioSource*, int> plays;
  int after = -1;
  for (int frame = 0; frame < 60 * 120 && after != 0; ++frame, after -= after > 0) {
    rt.step();
    for (const auto& o : e.objects())
      for (const auto& c : o->components())
        if (const auto* src = dynamic_cast<const AudioSource*>(c.get())) {
          auto [it, fresh] = plays.try_emplace(src, 0);
          if (src->plays() > it->second) h.starts[src->clip].push_back(frame);
          it->second = src->plays();
        }
    if (h.crossed < 0 &&
        runner_state(e.find("runner_0")->require_component<Animator>()) == RunnerState::Celebrating)
      h.crossed = frame;
    h.music_after = e.find("race")->require_component<AudioSource>().volume;
    h.won = h.won || e.find("winpanel")->active_self();
    h.lost = h.lost || e.find("failpanel")->active_self();
    if ((h.won || h.lost) && after < 0) after = 180;
  }
  return h;
}

// The finish sounds as the runner crosses the line, not with the win panel two seconds on; under the result
// the music steps back.
TEST(RaceSounds, TheFinishSoundsAtTheCrossingAndTheMusicDucksUnderTheResult) {
  const Heard h = race_heard(0, true, false);
  ASSERT_TRUE(h.won);
  ASSERT_GE(h.crossed, 0);
  ASSERT_EQ(h.starts.count("finish.wav"), 1u) << "the finish was never heard";
  EXPECT_LE(h.starts.at("finish.wav").front() - h.crossed, 1);
  EXPECT_GE(h.starts.at("finish.wav").front(), h.crossed);
  EXPECT_GT(h.starts.at("win.wav").front() - h.crossed, 100);
  EXPECT_LT(h.music_after, 0.5f);
}

// A race's moment sounds once when it comes, however long it lasts: no sound starts on frame after frame.
// Four runners share the knock, so four starts close together are a pile-up, not a repeat.
TEST(RaceSounds, EachMomentSoundsOnceWhenItComesNotOnEveryFrameItLasts) {
  struct Run {
    const char* what;
    int level;
    bool bot, hold;
  };
  const Run runs[] = {{"the bot wins", 0, true, false},
                      {"never let go", 0, false, true},
                      {"never run", 0, false, false},
                      {"never let go on a busier level", 12, false, true}};
  std::set<std::string> heard;
  for (const Run& run : runs) {
    SCOPED_TRACE(run.what);
    const Heard h = race_heard(run.level, run.bot, run.hold);
    EXPECT_TRUE(h.won || h.lost) << "the race came to no result";
    for (const auto& [clip, frames] : h.starts) {
      heard.insert(clip);
      std::size_t i = 4;
      while (i < frames.size() && frames[i] - frames[i - 4] > 30) ++i;
      EXPECT_EQ(i, std::max<std::size_t>(frames.size(), 4))
          << clip << " started 5 times within half a second, from frame " << frames[i - 4];
    }
  }
  for (const char* moment : {"knock.wav", "crown.wav", "finish.wav", "win.wav", "lose.wav"})
    EXPECT_TRUE(heard.count(moment)) << moment << " was never heard: these races do not try it";
}

}  // namespace
}  // namespace ps::test

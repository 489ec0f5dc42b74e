#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "app/bot/autoplay.h"
#include "app/bot/race_driver.h"
#include "app/runtime/runtime.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "game/menu_statics.h"
#include "game/saved.h"
#include "game/scenes.h"
#include "rival/ghost_runner.h"
#include "rival/rival_run.h"
#include "tests/support/case_names.h"

namespace ps::test {
namespace {

struct Pose {
  Vec3 position;
  Quat rotation;
  int state;
  bool operator==(const Pose&) const = default;
};

// Races `level` twice with the bot, the saves kept in memory, and gives the player's poses of the first race
// and the ghost's of the second by race step (as they stand after each frame).
class TwoRaces {
 public:
  explicit TwoRaces(int level, const std::string& saved_ghost = {}) {
    RuntimeOptions ro;
    ro.content_dir = std::filesystem::path(PS_SOURCE_DIR) / "content";
    Runtime rt(ro);
    rt.boot();
    rt.step();
    if (!saved_ghost.empty()) saved::ghost(level).write(rt.engine(), saved_ghost);
    MenuStatics::CurrentLevel = level;
    rt.engine().load_scene(scenes::kRace.name);
    rt.step();
    Autoplay bot(rt);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> table(std::tmpfile(), &std::fclose);
    RaceDriver driver(rt, bot, {level, level}, false, table.get());
    int race = 0;
    bool was_started = false;
    while (!rt.finished()) {
      rt.step();
      Engine& e = rt.engine();
      const RivalRun* run = e.find_object_of_type<RivalRun>();
      if (!run || !run->started()) {
        race += was_started;
        was_started = false;
        continue;
      }
      was_started = true;
      GameObject& ghost = *e.find("ghost");
      GameObject& who = race == 0 ? run->race->Player.get() : ghost;
      if (race == 1 && !ghost.active_self()) continue;
      (race == 0 ? player : ghost_poses)
          .try_emplace(run->step(), Pose{who.transform().position(), who.transform().rotation(),
                                         who.require_component<Animator>().get_integer("kaka")});
      if (race == 0 && run->won() && !finish_step) finish_step = run->step();
    }
    for (const auto& line : rt.engine().log().recent())
      if (line.text.find("refused") != std::string::npos) refusals.push_back(line.text);
    wins = static_cast<int>(driver.results().size());
  }

  std::map<std::size_t, Pose> player, ghost_poses;
  std::size_t finish_step = 0;
  std::vector<std::string> refusals;
  int wins = 0;
};

// The ghost of a run stands where that run stood, step for step, exactly, and stays at the line after.
TEST(GhostReplay, TheGhostRepeatsTheSavedRunStepForStep) {
  for (int level : {0, 25}) {
    SCOPED_TRACE("level " + std::to_string(level));
    TwoRaces races(level);
    ASSERT_GT(races.finish_step, 60u);
    ASSERT_FALSE(races.ghost_poses.empty());
    std::size_t compared = 0;
    // The run ends at the line; what the player does after it is no part of the ghost.
    for (const auto& [step, pose] : races.player) {
      if (step > races.finish_step) break;
      auto g = races.ghost_poses.find(step);
      if (g == races.ghost_poses.end()) continue;
      ASSERT_EQ(g->second, pose) << "step " << step;
      ++compared;
    }
    EXPECT_GE(compared, races.finish_step * 9 / 10);
    EXPECT_TRUE(races.refusals.empty());
  }
}

struct BadGhost {
  const char* name;
  std::string text;
  const char* why;
};
std::string case_label(const BadGhost& c) {
  return c.name;
}
void PrintTo(const BadGhost& c, std::ostream* os) {
  *os << c.name;
}

class BadGhosts : public ::testing::TestWithParam<BadGhost> {};

// One line says why, the race is run as if there were no ghost, and it is won.
TEST_P(BadGhosts, AreRefusedInOneLineAndTheRaceGoesOn) {
  TwoRaces races(0, GetParam().text);
  ASSERT_EQ(races.refusals.size(), 1u);
  EXPECT_NE(races.refusals[0].find(GetParam().why), std::string::npos) << races.refusals[0];
  EXPECT_NE(races.refusals[0].find("racing without it"), std::string::npos);
  EXPECT_EQ(races.wins, 2);
}

GhostTrack standing(int steps) {
  GhostTrack t;
  for (int i = 0; i < steps; ++i) t.push(0, 0);
  return t;
}

INSTANTIATE_TEST_SUITE_P(
    Saved, BadGhosts,
    ::testing::Values(BadGhost{"garbage", "~~~not a ghost~~~", "not ghost text"},
                      BadGhost{"another_level", encode_ghost(standing(10), {7, 15.0f}), "another level"},
                      BadGhost{"another_track", encode_ghost(standing(10), {0, 1.5f}), "another track"}),
    CaseNames{});

}  // namespace
}  // namespace ps::test

// A started race at one level with the racers' behaviours, an obstacle and the finish line.
#pragma once

#include "race/game_manager.h"
#include "race/path_input_demo.h"
#include "tests/race/race_fixture.h"

namespace ps::test {

class RacersTest : public RaceTest {
 protected:
  // Loads the scene, runs its start and, unless told otherwise, the start control.
  void begin(int level, int levels = 1, int opponents = 3, gen::Json::Items extra = {},
             bool startplay = true) {
    MenuStatics::CurrentLevel = level;
    for (const char* bar : {"bar2", "bar"})
      extra.insert(extra.begin(), done(gen::Obj(bar).tag("opponentcar").pos({0, 0, -50})));
    load(race_scene(layout(levels, opponents, true, std::move(extra))));
    engine.step();
    gm = &comp<GameManager>("gm");
    if (startplay) {
      call(*gm, "startplay");
      engine.step();
    }
  }
  PathInputDemo& runner() { return comp<PathInputDemo>("runner_0"); }
  int emojis_shown() { return obj("emoji_0").active_self() + obj("emoji_1").active_self(); }

  GameManager* gm = nullptr;
};

}  // namespace ps::test

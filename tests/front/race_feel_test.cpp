// The race's feedback as a player at the keyboard gets it (Space holds the hold control): footsteps and dust
// in step with the run, the shot easing in as the runner stops at once, and a knock-down's shake, burst,
// sound and vibration, each once; the hold hint's pressing finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/front/window_input.h"
#include "app/runtime/runtime.h"
#include "engine/button.h"
#include "engine/effects.h"
#include "engine/visuals.h"
#include "game/player_options.h"
#include "game/run_cycle.h"
#include "race/camera_director.h"
#include "race/footfalls.h"
#include "race/race_runners.h"

namespace ps::test {
namespace {

constexpr SDL_Point kRaceWindow{1280, 720};
constexpr Viewport kRaceView{1280, 720};

SDL_Event space_key(bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = SDL_SCANCODE_SPACE;
  e.key.keysym.sym = SDLK_SPACE;
  return e;
}

class RaceFeel : public ::testing::Test {
 protected:
  void race(int level, PlayerOptions options = {}) {
    // One engine runs at a time, and the input holds on to the runtime it was made with.
    input.reset();
    rt.reset();
    RuntimeOptions o;
    o.content_dir = std::string(PS_SOURCE_DIR) + "/content";
    rt = std::make_unique<Runtime>(o);
    input = std::make_unique<WindowInput>(*rt);
    write_player_options(rt->engine(), options);
    rt->boot_into_race(level);
    press(true);  // the start control covers the screen until it is tapped
    press(false);
  }
  void press(bool down) {
    input->handle(space_key(down), kRaceWindow, kRaceView);
    rt->step();
  }
  Engine& e() { return rt->engine(); }
  GameObject& runner() { return *e().find_with_tag("Player"); }
  Camera& camera() { return e().find("camera")->require_component<Camera>(); }
  template <typename T>
  T& on(const std::string& object) {
    return e().find(object)->require_component<T>();
  }

  std::unique_ptr<Runtime> rt;
  std::unique_ptr<WindowInput> input;
};

TEST_F(RaceFeel, FootstepsAndDustFallInStepWithTheRunAndStopWithIt) {
  race(0);
  auto& step = on<AudioSource>("feel/footstep");
  int puffs_before = 0;
  for (int i = 0; i < 8; ++i) puffs_before += on<ParticleEffect>("feel/dust_" + std::to_string(i)).plays();
  press(true);
  const float phase = run_phase(runner());
  int heard = step.plays(), off_beat = 0;
  const int seconds = 2;
  for (int frame = 0; frame < 60 * seconds; ++frame) {
    const long before = footfalls(e().clock().time(), phase);
    rt->step();
    const bool landed = footfalls(e().clock().time(), phase) != before;
    off_beat += (step.plays() != heard) != landed;
    heard = step.plays();
  }
  const int steps = heard;
  EXPECT_EQ(off_beat, 0) << "a footstep on a frame no foot landed, or a landing without one";
  EXPECT_NEAR(steps, 2 * kRunStridesPerSecond * seconds, 1.5);
  int puffs = 0;
  for (int i = 0; i < 8; ++i) puffs += on<ParticleEffect>("feel/dust_" + std::to_string(i)).plays();
  EXPECT_GE(puffs - puffs_before, steps) << "the player's own feet raise dust at each step";
  press(false);
  for (int frame = 0; frame < 60; ++frame) rt->step();
  EXPECT_EQ(step.plays(), steps) << "no footsteps once the runner stands";
}

TEST_F(RaceFeel, TheRunnerStopsAtOnceAndTheShotEasesInAfterIt) {
  race(0);
  press(true);
  for (int frame = 0; frame < 90; ++frame) rt->step();
  press(false);
  const Vec3 stopped = runner().transform().position();
  std::vector<float> behind;  // the shot's distance from the runner, frame by frame after the release
  for (int frame = 0; frame < 90; ++frame) {
    rt->step();
    ASSERT_EQ(runner().transform().position(), stopped) << "frame " << frame;
    behind.push_back(length(camera().shot->eye - stopped));
  }
  const float rest = length(e().find("camera")->transform().position() - stopped);
  EXPECT_GT(behind.front() - rest, 0.3f) << "the shot still trails as the runner stops";
  for (std::size_t i = 1; i < 20; ++i) EXPECT_LT(behind[i], behind[i - 1]) << "easing in, frame " << i;
  EXPECT_NEAR(behind.back(), rest, 0.01f) << "at rest where the follow camera is";
}

TEST_F(RaceFeel, EachKnockDownShakesBurstsSoundsAndVibratesOnce) {
  race(4);
  auto& director = on<CameraDirector>("camera");
  auto& knock = on<AudioSource>("race_sounds/knock_sound");
  auto& burst = on<ParticleEffect>("feel/hit_0");
  press(true);  // held through: obstacles knock the runner down, and again once it is up and running
  int downs = 0, unheard = 0, shaken = 0;
  bool was_down = false;
  for (int frame = 0, knocks = knock.plays(); frame < 60 * 12; ++frame, knocks = knock.plays()) {
    rt->step();
    const bool down = knocked_down(&runner());
    if (down && !was_down) {
      ++downs;
      unheard += knock.plays() == knocks;
      EXPECT_EQ(director.shakes(), downs) << "frame " << frame;
      EXPECT_EQ(burst.plays(), downs);
      EXPECT_EQ(e().device().vibrations(), downs);
    }
    was_down = down;
    const Camera& c = camera();
    shaken += !(c.shot->rotation == look_rotation(runner().transform().position() - c.shot->eye));
  }
  ASSERT_GE(downs, 2) << "the runner was not knocked down twice";
  EXPECT_EQ(director.shakes(), downs);
  EXPECT_EQ(burst.plays(), downs);
  EXPECT_EQ(e().device().vibrations(), downs);
  EXPECT_EQ(unheard, 0) << "a knock-down without its sound on that frame";
  const int frames = static_cast<int>(CameraDirector::kShakeSeconds * 60);
  EXPECT_GE(shaken, downs * frames) << "each shake is seen";
  EXPECT_LE(shaken, downs * (frames + 2)) << "and lasts a moment";
}

// What a race held through for six seconds showed and did.
struct Felt {
  int downs = 0, shakes = 0, vibrations = 0, bursts = 0, puffs = 0;
};

TEST_F(RaceFeel, ReducedMotionTakesTheShakeAndHalfTheDustAndTheVibrationSwitchTheVibration) {
  auto felt = [this](PlayerOptions options) {
    race(4, options);
    press(true);
    Felt f;
    bool was_down = false;
    for (int frame = 0; frame < 60 * 6; ++frame) {
      rt->step();
      const bool down = knocked_down(&runner());
      f.downs += down && !was_down;
      was_down = down;
    }
    f.shakes = on<CameraDirector>("camera").shakes();
    f.vibrations = e().device().vibrations();
    f.bursts = on<ParticleEffect>("feel/hit_0").plays();
    for (int i = 0; i < 8; ++i) f.puffs += on<ParticleEffect>("feel/dust_" + std::to_string(i)).plays();
    return f;
  };
  PlayerOptions calm;
  calm.reduced_motion = true;
  calm.vibration = false;
  const Felt full = felt({}), reduced = felt(calm);
  ASSERT_GE(full.downs, 1);
  EXPECT_EQ(reduced.downs, full.downs) << "the options change nothing of the race";
  EXPECT_EQ(full.shakes, full.downs);
  EXPECT_EQ(reduced.shakes, 0);
  EXPECT_EQ(full.vibrations, full.downs);
  EXPECT_EQ(reduced.vibrations, 0);
  EXPECT_EQ(reduced.bursts, full.bursts) << "the hit still shows";
  EXPECT_NEAR(reduced.puffs * 2, full.puffs, 2);
}

// The hint under the runner until the first hold: its finger presses about once a second with a ring at
// each touch, shrinking onto its own bottom edge so it never reaches up towards the runner; reduced motion
// shows it pressed and still.
TEST_F(RaceFeel, TheHoldHintsFingerPressesOnceASecondBelowItsPlaceAndHoldsStillUnderReducedMotion) {
  for (const bool reduced : {false, true}) {
    PlayerOptions options;
    options.reduced_motion = reduced;
    race(0, options);
    const UiRect& hand = on<UiRect>("start/hold/hint/hand");
    const Image& ring = on<Image>("start/hold/hint/ring");
    const float bottom = hand.offset.y - hand.size.y / 2,
                tall_bottom = hand.tall_offset.y - hand.tall_size.y / 2;
    float low = hand.size.y, high = hand.size.y;
    int touches = 0, changes = 0;
    float was_ring = ring.alpha, was_size = hand.size.y;
    for (int frame = 0; frame < 120; ++frame) {
      rt->step();
      EXPECT_NEAR(hand.offset.y - hand.size.y / 2, bottom, 0.01f) << reduced;
      EXPECT_NEAR(hand.tall_offset.y - hand.tall_size.y / 2, tall_bottom, 0.01f) << reduced;
      low = std::min(low, hand.size.y), high = std::max(high, hand.size.y);
      touches += ring.alpha > 0 && was_ring == 0;
      changes += ring.alpha != was_ring || hand.size.y != was_size;
      was_ring = ring.alpha, was_size = hand.size.y;
    }
    EXPECT_TRUE(e().find("start/hold/hint")->active_self()) << "nothing held yet";
    if (reduced) {
      EXPECT_EQ(changes, 0);
      EXPECT_GT(ring.alpha, 0) << "still, it shows the press";
    } else {
      EXPECT_EQ(touches, 2) << "in two seconds";
      EXPECT_GT(high - low, 10) << "a press a player sees";
    }
  }
}

}  // namespace
}  // namespace ps::test

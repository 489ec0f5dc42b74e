/*
 * Starts race 3 of the real content with one tap, gives no further input until the fail panel
 * shows, and then checks which of the race's audio sources are playing.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/runtime/runtime.h"
#include "engine/button.h"
#include "engine/effects.h"
#include "engine/game_object.h"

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

}  // namespace
}  // namespace ps::test

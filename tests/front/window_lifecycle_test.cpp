/*
 * Feeds hand-made SDL events to a WindowLifecycle and checks when the game freezes, when a save is
 * due and which input is withheld. Window events go through handle, which returns true on the step
 * that leaves the foreground; other input goes through curtain_takes, which returns true while the
 * game must not see it. Coming back does not thaw the game: a fresh press has to pass through
 * curtain_takes first, so the order of events matters in each test.
 */
#include <gtest/gtest.h>

#include <utility>

#include "app/front/window_lifecycle.h"
#include "tests/front/window_events.h"

namespace ps::test {
namespace {

TEST(WindowLifecycle, FreezesInTheBackgroundAndSavesOnceOnTheWayThere) {
  WindowLifecycle life(false);
  EXPECT_FALSE(life.handle(window_event(SDL_WINDOWEVENT_FOCUS_LOST)));
  EXPECT_FALSE(life.frozen()) << "a window that never had focus runs on";
  EXPECT_FALSE(life.handle(window_event(SDL_WINDOWEVENT_FOCUS_GAINED)));
  EXPECT_TRUE(life.handle(window_event(SDL_WINDOWEVENT_FOCUS_LOST))) << "going away is the moment to save";
  EXPECT_TRUE(life.frozen());
  EXPECT_FALSE(life.handle(window_event(SDL_WINDOWEVENT_MINIMIZED))) << "already away: no second save";
  EXPECT_FALSE(life.handle(window_event(SDL_WINDOWEVENT_RESTORED)));
  EXPECT_TRUE(life.frozen()) << "restored but still without focus";
  life.handle(window_event(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_TRUE(life.awaiting_tap()) << "back: held until a tap";
  SDL_Event tap{};
  tap.type = SDL_MOUSEBUTTONDOWN;
  life.curtain_takes(tap);
  EXPECT_FALSE(life.frozen());
  // The last focus event was a gain, so the window still has focus here and minimising alone must
  // cause the freeze and the save.
  EXPECT_TRUE(life.handle(window_event(SDL_WINDOWEVENT_MINIMIZED))) << "minimising freezes with focus too";
}

// Zeroing the event leaves key.repeat at 0, so a key-down built here counts as a fresh press until
// a test sets repeat.
SDL_Event input_event(Uint32 type) {
  SDL_Event ev{};
  ev.type = type;
  return ev;
}

TEST(WindowLifecycle, BackFromTheBackgroundTheGameWaitsUnderTheCurtainForATap) {
  WindowLifecycle life(false);
  life.handle(window_event(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_FALSE(life.curtain_takes(input_event(SDL_MOUSEBUTTONDOWN))) << "no curtain before going away";
  life.handle(window_event(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(life.awaiting_tap()) << "away: nothing drawn, nothing to tap";
  life.handle(window_event(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_TRUE(life.frozen()) << "back, but the game stays held";
  EXPECT_TRUE(life.awaiting_tap());
  // Moving the pointer or letting go of a key held before is taken by the curtain and ends nothing.
  for (Uint32 t : {Uint32(SDL_MOUSEMOTION), Uint32(SDL_KEYUP), Uint32(SDL_MOUSEBUTTONUP)}) {
    EXPECT_TRUE(life.curtain_takes(input_event(t)));
    EXPECT_TRUE(life.awaiting_tap());
  }
  SDL_Event held = input_event(SDL_KEYDOWN);
  held.key.repeat = 1;
  EXPECT_TRUE(life.curtain_takes(held));
  EXPECT_TRUE(life.awaiting_tap()) << "a key repeating since before is no tap";
  EXPECT_TRUE(life.curtain_takes(input_event(SDL_FINGERDOWN))) << "the tap itself reaches no control";
  EXPECT_FALSE(life.frozen());
  // The press was swallowed but its release is not, because the curtain is already down by then.
  EXPECT_FALSE(life.curtain_takes(input_event(SDL_FINGERUP)));
}

TEST(WindowLifecycle, EveryKindOfTapLowersTheCurtainWhicheverWayTheWindowWentAway) {
  // Minimised and restored (a desktop), hidden and shown (a browser tab in the background and back).
  const std::pair<SDL_WindowEventID, SDL_WindowEventID> away_and_back[] = {
      {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}};
  for (auto [away, back] : away_and_back) {
    for (Uint32 t : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_FINGERDOWN), Uint32(SDL_KEYDOWN),
                     Uint32(SDL_CONTROLLERBUTTONDOWN)}) {
      // A new object for each of the 2 x 4 combinations keeps one tap's result from leaking into
      // the next.
      WindowLifecycle life(false);
      life.handle(window_event(SDL_WINDOWEVENT_FOCUS_GAINED));
      EXPECT_TRUE(life.handle(window_event(away))) << "going away is the moment to save";
      EXPECT_TRUE(life.curtain_takes(input_event(t)));
      EXPECT_TRUE(life.frozen()) << "a tap while still away does not count";
      life.handle(window_event(back));
      EXPECT_TRUE(life.curtain_takes(input_event(t)));
      EXPECT_FALSE(life.frozen()) << t;
    }
  }
}

TEST(WindowLifecycle, AScriptedRunNeverFreezes) {
  WindowLifecycle life(true);
  life.handle(window_event(SDL_WINDOWEVENT_FOCUS_GAINED));
  // Focus was gained first, so the false comes from the scripted flag and not from a window that
  // never had focus.
  EXPECT_FALSE(life.handle(window_event(SDL_WINDOWEVENT_MINIMIZED)));
  EXPECT_FALSE(life.frozen());
  EXPECT_FALSE(life.curtain_takes(input_event(SDL_MOUSEBUTTONDOWN)));
}

}  // namespace
}  // namespace ps::test

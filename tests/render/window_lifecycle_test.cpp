/*
 * Feeds hand-made SDL window events to a WindowLifecycle and checks its two answers: the result of
 * handle, true when the game should save, and frozen. The object remembers earlier events, so the
 * order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include "app/window/window_lifecycle.h"

namespace ps::test {
namespace {

SDL_WindowEvent window_event(SDL_WindowEventID id) {
  SDL_WindowEvent ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.event = static_cast<Uint8>(id);
  return ev;
}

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
  // The return to focus also makes the next departure count as a new one: the minimise below asks
  // for a save again.
  life.handle(window_event(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_FALSE(life.frozen());
  EXPECT_TRUE(life.handle(window_event(SDL_WINDOWEVENT_MINIMIZED))) << "minimising freezes with focus too";
}

TEST(WindowLifecycle, AScriptedRunNeverFreezes) {
  WindowLifecycle life(true);
  // Focus is given first, so that staying unfrozen can't be put down to a window that never had
  // it.
  life.handle(window_event(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_FALSE(life.handle(window_event(SDL_WINDOWEVENT_MINIMIZED)));
  EXPECT_FALSE(life.frozen());
}

}  // namespace
}  // namespace ps::test

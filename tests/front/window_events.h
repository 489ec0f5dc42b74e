// SDL window events as the platform delivers them, for tests of what the front end does with them.
#pragma once

#include <SDL2/SDL.h>

namespace ps::test {

inline SDL_WindowEvent window_event(SDL_WindowEventID id) {
  SDL_WindowEvent ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.event = static_cast<Uint8>(id);
  return ev;
}

}  // namespace ps::test

// A second start on the same saves asks the running window to come forward (SIGUSR1), instead of playing.
#pragma once

#include <SDL2/SDL.h>

namespace ps {

// Installs the handler; before the saves lock names this process as a window run.
void listen_for_come_forward();
// Restores and raises the window when a second start asked since the last call.
void come_forward_when_asked(SDL_Window* window);

}  // namespace ps

/*
 * Lets a signal bring the window forward: the handler only sets a flag, and the window loop acts
 * on it later, outside the handler.
 */
#include "app/window/come_forward.h"

#include <csignal>
#include <cstdio>

namespace ps {

namespace {

volatile std::sig_atomic_t asked = 0;

void on_signal(int) {
  asked = 1;
}

}  // namespace

void listen_for_come_forward() {
  struct sigaction sa {};
  sa.sa_handler = on_signal;
  sa.sa_flags = SA_RESTART;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGUSR1, &sa, nullptr);
}

void come_forward_when_asked(SDL_Window* window) {
  if (!asked) return;
  // Cleared first, so a signal arriving during the raise counts for the next call.
  asked = 0;
  std::fprintf(stderr, "pathsprint: another start on these saves; this window comes forward\n");
  SDL_RestoreWindow(window);
  SDL_RaiseWindow(window);
}

}  // namespace ps

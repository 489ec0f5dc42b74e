/*
 * Refuses every window run with a message on stderr and exit code 2.
 */
#include <cstdio>

#include "app/window/window_loop.h"

namespace ps {

int run_window(Runtime&, const WindowOptions&) {
  std::fprintf(stderr,
               "pathsprint: this build has no window (configured with PS_WINDOW=OFF); run with --headless\n");
  return 2;
}

}  // namespace ps

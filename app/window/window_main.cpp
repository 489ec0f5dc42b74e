// pathsprint-window: the game in a window, started by pathsprint for every run that is not headless.
#include <string>
#include <vector>

#include "app/run.h"
#include "app/window/window_loop.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return ps::run_cli(args, &ps::run_window);
}

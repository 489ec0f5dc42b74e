// pathsprint: the game headless under a script, a replay or the bot; a window run goes to the window program.
#include <string>
#include <vector>

#include "app/run.h"
#include "app/window_handover.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (const auto failed = ps::hand_over_window_run(args)) return *failed;
  return ps::run_cli(args);
}

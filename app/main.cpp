// pathsprint: the game in a window, or headless under a script, a replay or the bot.
#include <string>
#include <vector>

#include "app/run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return ps::run_cli(args);
}

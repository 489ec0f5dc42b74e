// pathsprint-window: the game in a window, started by pathsprint for every run that is not headless.
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/run.h"
#include "app/window/come_forward.h"
#include "app/window/startup_message.h"
#include "app/window/window_loop.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ps::listen_for_come_forward();
  try {
    const ps::CliOptions cli = ps::parse_cli(args);
    ps::set_failure_box(!cli.headless && !cli.script && !cli.screenshot_after);
  } catch (const ps::UsageError&) {
    // run_cli says what is wrong
  }
  return ps::run_cli(args, &ps::run_window, {}, &ps::show_failure_box);
}

// What a program does with its command line: window, headless runner, replay or the all-levels table.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/window_options.h"

namespace ps {

class Runtime;

// The window side, in the window program only (run_window); the headless program has none.
using WindowRunner = int (*)(Runtime&, const WindowOptions&);

// Looks at a run from inside the process (the soak): called with the runtime once it is set up, before
// anything boots.
using RunWatch = std::function<void(Runtime&)>;

// How the window program shows why a run could not start to a player who may have no terminal.
using StartupFailure = void (*)(const std::string& text);

// `startup_failure`, when given, is told every failure after the command line was read and before the
// game runs (content, saves, script or recording), besides stderr.
int run_cli(const std::vector<std::string>& args, WindowRunner window = nullptr, const RunWatch& watch = {},
            StartupFailure startup_failure = nullptr);

}  // namespace ps

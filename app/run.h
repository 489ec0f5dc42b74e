// What a program does with its command line: window, headless runner, replay or the all-levels table.
#pragma once

#include <string>
#include <vector>

#include "app/window/window_loop.h"

namespace ps {

// The window side, in the window program only (run_window); the headless program has none.
using WindowRunner = int (*)(Runtime&, const WindowOptions&);

int run_cli(const std::vector<std::string>& args, WindowRunner window = nullptr);

}  // namespace ps

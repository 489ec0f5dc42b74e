// What the binary does with its command line: checks it, builds the runtime and hands it to the window,
// the headless runner, a replay or the all-levels table. Returns the exit status.
#pragma once

#include <string>
#include <vector>

namespace ps {

int run_cli(const std::vector<std::string>& args);

}  // namespace ps

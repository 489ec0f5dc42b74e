// What the binary does with its command line: window, headless runner, replay or the all-levels table.
#pragma once

#include <string>
#include <vector>

namespace ps {

int run_cli(const std::vector<std::string>& args);

}  // namespace ps

// The headless program hands a window run to the window program, so it never maps a video, audio or GL
// library itself.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ps {

// Replaces this process with the window program when the command line asks for a window and one can open;
// returns nothing when the run stays here (--headless, --help, --version, or a command line that run_cli
// refuses), else the exit code after the window program could not be started.
std::optional<int> hand_over_window_run(const std::vector<std::string>& args);

}  // namespace ps

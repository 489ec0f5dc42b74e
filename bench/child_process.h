// Runs a program to its end and reports how it ended, how long it took and its peak memory.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ps::bench {

struct ChildResult {
  int exit_code = -1;  // -1: killed by a signal or could not start
  double seconds = 0;  // wall time
  double peak_mb = 0;  // maximum resident set size since exec, sampled every 2 ms
};

// Standard output and error go to `output_file`, or to /dev/null when it is empty; `extra_env` entries
// ("NAME=value") are added to the environment.
ChildResult run_child(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& extra_env = {},
                      const std::filesystem::path& output_file = {});

}  // namespace ps::bench

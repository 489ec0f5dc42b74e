// Where the benches find the game binary and the content tree; set once from the command line.
#pragma once

#include <filesystem>

namespace ps::bench {

struct BenchEnv {
  std::filesystem::path source_dir;  // the checkout: content/ lives here
  std::filesystem::path app;         // the pathsprint binary; may not exist
  std::filesystem::path scratch;     // a folder on the same disk as the build, for the store benches
};

BenchEnv& env();

}  // namespace ps::bench

// Whole-file reads for comparing committed content with a generator's output.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ps::gen {

inline std::string read_file(const std::filesystem::path& f) {
  std::ifstream in(f, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace ps::gen

// What every fuzzer demands of a rejected input: an error of the loader's own kind that names the file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace ps::fuzz {

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Stops the run as a finding, so libFuzzer keeps the input.
[[noreturn]] inline void finding(const std::string& what) {
  std::fprintf(stderr, "fuzz finding: %s\n", what.c_str());
  std::abort();
}

// The message must start with "<file>:" (and then the line where the loader knows it).
inline void expect_names_file(std::string_view message, std::string_view file) {
  if (message.substr(0, file.size()) != file || message.substr(file.size(), 1) != ":")
    finding("error does not name " + std::string(file) + ": " + std::string(message));
}

}  // namespace ps::fuzz

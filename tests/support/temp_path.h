// A scratch path of the running test's own: ctest runs each test in its own process, all at once.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace ps::test {

inline std::filesystem::path test_temp_path(const std::string& stem) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = stem + "_" + std::to_string(getpid());
  if (info) name += std::string("_") + info->test_suite_name() + "_" + info->name();
  for (char& c : name)
    if (c == '/') c = '_';  // parameterised test names
  return std::filesystem::path(::testing::TempDir()) / name;
}

}  // namespace ps::test

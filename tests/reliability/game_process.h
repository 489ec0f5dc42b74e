// Runs the pathsprint binary of this build on a copy of the content, for tests of what a player sees.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/file_text.h"

namespace ps::test {

struct GameRun {
  int exit_code = -1;  // -1: ended by a signal (a crash)
  std::string output;  // standard output and error together
};

inline std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// A run still going after `limit_seconds` (0: no limit) is killed and ends with exit code 124.
inline GameRun run_game(const std::vector<std::string>& args, int limit_seconds = 0) {
  std::string command = limit_seconds ? "timeout -k 5 " + std::to_string(limit_seconds) + " " : "";
  command += quoted(PS_GAME_BINARY);
  for (const auto& a : args) command += " " + quoted(a);
  command += " 2>&1";
  GameRun run;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    run.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

inline void write_file(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Lines of `text` that contain `needle`.
inline std::vector<std::string> lines_with(const std::string& text, const std::string& needle) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (line.find(needle) != std::string::npos) out.push_back(line);
    start = end + 1;
  }
  return out;
}

// A fresh folder holding a copy of content/ that a test may change, and a data folder beside it.
class GameFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named by process too: other build trees may run these same tests at the same moment.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    root_ =
        std::filesystem::path(::testing::TempDir()) / ("pathsprint_" + std::to_string(getpid()) + "_" + name);
    std::filesystem::remove_all(root_);
    const std::filesystem::path source = std::filesystem::path(PS_SOURCE_DIR) / "content";
    if (!std::filesystem::is_regular_file(source / "settings.json")) GTEST_SKIP() << "no content/ yet";
    std::filesystem::create_directories(root_);
    std::filesystem::copy(source, content(), std::filesystem::copy_options::recursive);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::filesystem::path content() const { return root_ / "content"; }
  std::filesystem::path data() const { return root_ / "data"; }
  GameRun play(std::vector<std::string> args, int limit_seconds = 0) const {
    args.insert(args.begin(), {"--headless", "--content", content().string(), "--data-dir", data().string()});
    return run_game(args, limit_seconds);
  }

 private:
  std::filesystem::path root_;
};

}  // namespace ps::test

// The command line of pathsprint: what a run is asked to do, parsed and checked before anything starts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ps {

// Bad arguments; what() says which and why.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The table keeps a row per race, reserved up front: half a million races at most.
constexpr int kMaxRounds = 10'000;

struct CliOptions {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool json = false;
  bool autoplay = false;
  bool print_log = false;                         // log lines on stdout in a window run as well
  std::optional<std::filesystem::path> data_dir;  // unset: the per-user data folder
  std::optional<std::uint64_t> seed;
  std::optional<std::filesystem::path> content_dir;
  std::optional<std::string> script;  // a file, or "-" for standard input
  std::optional<std::filesystem::path> record;
  std::optional<std::filesystem::path> replay;
  std::optional<int> race;  // a level index
  bool race_all = false;
  int rounds = 1;  // --race all plays every level this many times
  std::optional<double> screenshot_after;
  std::filesystem::path screenshot_file;
  int window_width = 1280, window_height = 720;
  bool window_size_given = false;  // else the remembered size
  bool operator==(const CliOptions&) const = default;
};

CliOptions parse_cli(const std::vector<std::string>& args);
std::string usage_text();
// DISPLAY or WAYLAND_DISPLAY is set: a window can open.
bool has_display();

}  // namespace ps

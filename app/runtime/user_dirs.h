// The per-user folders of the XDG base directories: settings (config), saves (data) and the log (state).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace ps {

struct UserDirs {
  std::filesystem::path config;  // window settings
  std::filesystem::path data;    // saves and the analytics queue
  std::filesystem::path state;   // the log
};

// Each is $XDG_*_HOME/pathsprint when that is an absolute path (a relative one is ignored, as the base
// directory rules say), else the usual place under $HOME; empty when neither can be told.
// `env` looks a variable up (nullptr when unset); std::getenv when not given.
UserDirs user_dirs(const std::function<const char*(const char*)>& env = {});

// Where one run keeps its files. A named data folder (--data-dir) holds all of them, so a test never
// touches the per-user folders; else each kind goes to its own. A measurement (the all-levels table)
// keeps saves and log out of the player's folders: both are empty, so nothing is written.
struct RunFolders {
  std::filesystem::path data;    // saves and the analytics queue
  std::filesystem::path config;  // window settings
  std::filesystem::path log;     // the log file
};
RunFolders run_folders(const UserDirs& home, const std::optional<std::filesystem::path>& data_dir,
                       bool measurement);

}  // namespace ps

/*
 * Derives the per-user folders from environment variables and chooses which of them a run uses.
 */
#include "app/runtime/user_dirs.h"

#include <cstdlib>

namespace ps {

namespace {

std::filesystem::path pick(const std::function<const char*(const char*)>& env, const char* variable,
                           const std::filesystem::path& under_home) {
  // An unset, empty or relative variable falls through to HOME: with HOME=/home/u and ".config"
  // the result is /home/u/.config/pathsprint.
  if (const char* v = env(variable); v && std::filesystem::path(v).is_absolute())
    return std::filesystem::path(v) / "pathsprint";
  if (const char* home = env("HOME"); home && *home)
    return std::filesystem::path(home) / under_home / "pathsprint";
  return {};
}

}  // namespace

UserDirs user_dirs(const std::function<const char*(const char*)>& env) {
  const std::function<const char*(const char*)> look =
      env ? env : [](const char* v) { return std::getenv(v); };
  return {pick(look, "XDG_CONFIG_HOME", ".config"), pick(look, "XDG_DATA_HOME", ".local/share"),
          pick(look, "XDG_STATE_HOME", ".local/state")};
}

RunFolders run_folders(const UserDirs& home, const std::optional<std::filesystem::path>& data_dir,
                       bool measurement) {
  // A named folder is tested first, so it also wins for a measurement, which then does write
  // there.
  if (data_dir) return {*data_dir, *data_dir, *data_dir};
  // The config folder stays, so a measurement still uses the player's window settings.
  if (measurement) return {{}, home.config, {}};
  return {home.data, home.config, home.state};
}

}  // namespace ps

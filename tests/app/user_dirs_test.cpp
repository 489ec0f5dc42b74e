/*
 * Checks where a run keeps its data, configuration and logs. The first tests feed user_dirs an
 * invented environment through a lookup function, so the variables of the machine running the
 * tests play no part. The last test covers the next step, in which run_folders combines those
 * folders with an optional named folder and the measurement flag.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/runtime/user_dirs.h"

namespace ps {
namespace {

UserDirs dirs_with(const std::map<std::string, std::string>& vars) {
  // Answers like getenv, with null for a variable that is not set. The returned pointers refer to
  // strings inside vars, which outlives the call.
  return user_dirs([&](const char* name) -> const char* {
    auto it = vars.find(name);
    return it == vars.end() ? nullptr : it->second.c_str();
  });
}

TEST(UserDirs, AbsoluteXdgValuesAreUsed) {
  UserDirs d = dirs_with({{"HOME", "/home/p"},
                          {"XDG_CONFIG_HOME", "/cfg"},
                          {"XDG_DATA_HOME", "/data"},
                          {"XDG_STATE_HOME", "/state"}});
  EXPECT_EQ(d.config, "/cfg/pathsprint");
  EXPECT_EQ(d.data, "/data/pathsprint");
  EXPECT_EQ(d.state, "/state/pathsprint");
}

TEST(UserDirs, UnsetEmptyOrRelativeXdgValuesFallBackToTheHomeFolder) {
  // The last value counts as relative too: nothing expands the tilde, and the text does not begin
  // with a slash.
  for (const char* value : {"", "relative/dir", "./here", "~/data"}) {
    std::map<std::string, std::string> vars = {{"HOME", "/home/p"}};
    if (*value)
      for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) vars[var] = value;
    UserDirs d = dirs_with(vars);
    EXPECT_EQ(d.config, "/home/p/.config/pathsprint") << value;
    EXPECT_EQ(d.data, "/home/p/.local/share/pathsprint") << value;
    EXPECT_EQ(d.state, "/home/p/.local/state/pathsprint") << value;
  }
}

TEST(UserDirs, WithoutHomeOnlyAbsoluteXdgValuesGiveAFolder) {
  // There is no HOME to fall back on, so the relative state value and the unset config value both
  // end as an empty path.
  UserDirs d = dirs_with({{"XDG_DATA_HOME", "/data"}, {"XDG_STATE_HOME", "state"}});
  EXPECT_EQ(d.data, "/data/pathsprint");
  EXPECT_TRUE(d.config.empty());
  EXPECT_TRUE(d.state.empty());
}

TEST(RunFolders, EachKindGoesToItsOwnFolderUnlessOneIsNamed) {
  const UserDirs home{"/cfg/pathsprint", "/data/pathsprint", "/state/pathsprint"};
  struct Case {
    const char* what;
    std::optional<std::filesystem::path> data_dir;
    bool measurement;
    RunFolders want;
  };
  // Mind the order: the expected folders are listed as data, config, log, while home above lists
  // config, data, state. A named folder takes all three kinds, even for a measurement. A
  // measurement without one gets empty data and log paths but still uses the player's
  // configuration.
  const Case cases[] = {
      {"a player's run", std::nullopt, false, {"/data/pathsprint", "/cfg/pathsprint", "/state/pathsprint"}},
      {"a named folder", "/tmp/t", false, {"/tmp/t", "/tmp/t", "/tmp/t"}},
      {"a named folder for a measurement", "/tmp/t", true, {"/tmp/t", "/tmp/t", "/tmp/t"}},
      {"a measurement", std::nullopt, true, {"", "/cfg/pathsprint", ""}},
  };
  for (const Case& c : cases) {
    RunFolders got = run_folders(home, c.data_dir, c.measurement);
    EXPECT_EQ(got.data, c.want.data) << c.what;
    EXPECT_EQ(got.config, c.want.config) << c.what;
    EXPECT_EQ(got.log, c.want.log) << c.what;
  }
}

}  // namespace
}  // namespace ps

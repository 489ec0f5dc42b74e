/*
 * Runs one bot-driven race through run_cli with the variables that lead to per-user folders
 * removed, and expects it to succeed with a notice on stderr.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/run.h"

namespace ps {
namespace {

// With no per-user folder to be found, progress cannot outlive the run: the player is told so.
TEST(NoHome, ARunWithoutADataFolderSaysItKeepsProgressInMemoryOnly) {
  const char* const names[] = {"HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME"};
  std::optional<std::string> kept[4];
  for (int i = 0; i < 4; ++i) {
    // The value is copied before unsetenv, which may leave getenv's pointer dangling; a variable
    // that was unset stays an empty optional and is not created later on.
    if (const char* v = std::getenv(names[i])) kept[i] = v;
    unsetenv(names[i]);
  }
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  const int code =
      run_cli({"--headless", "--content", PS_SOURCE_DIR "/content", "--race", "0", "--autoplay"});
  testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  for (int i = 0; i < 4; ++i)
    if (kept[i]) setenv(names[i], kept[i]->c_str(), 1);
  EXPECT_EQ(code, 0);
  EXPECT_NE(
      err.find("there is no data folder: progress is kept in memory only this run and nothing is logged "
               "to a file (--data-dir names one)"),
      std::string::npos)
      << err;
}

}  // namespace
}  // namespace ps

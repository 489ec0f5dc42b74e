// The game's log file through a whole runtime: what it reports at start-up is on disk even when the
// process is killed at once, and a log that cannot be written is said on the console.
#include <signal.h>
#include <sys/wait.h>

#include <regex>

#include "app/runtime/runtime.h"
#include "tests/reliability/game_process.h"

namespace ps::test {
namespace {
namespace fs = std::filesystem;

class LogFileGame : public GameFolders {
 protected:
  RuntimeOptions options() const {
    RuntimeOptions ro;
    ro.content_dir = content();
    ro.data_dir = data();
    return ro;
  }
};

TEST_F(LogFileGame, ADamagedStoreReportIsOnDiskWhenTheGameIsKilledRightAfter) {
  fs::create_directories(data());
  write_file(data() / "prefs.db", std::string(4096, 'x'));
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Runtime rt(options());
    raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));

  const std::string log = read_whole_file(data() / "pathsprint.log").text;
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), '\n');
  const std::string header = log.substr(0, log.find('\n'));
  EXPECT_TRUE(std::regex_match(header, std::regex(R"(--- run started \d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ, )"
                                                  R"(pathsprint [0-9.]+, content [0-9a-f]+, pid )" +
                                                  std::to_string(child))))
      << header;
  EXPECT_EQ(lines_with(log, "moved it to").size(), 1u) << log;
}

TEST_F(LogFileGame, ALogThatCannotBeOpenedIsSaidOnTheConsoleOnce) {
  fs::create_directories(data());
  fs::create_symlink("pathsprint.log", data() / "pathsprint.log");
  testing::internal::CaptureStderr();
  {
    Runtime rt(options());
    rt.boot();
    for (int i = 0; i < 200; ++i) rt.step();
  }
  const std::string console = testing::internal::GetCapturedStderr();
  EXPECT_EQ(lines_with(console, "pathsprint.log").size(), 1u) << console;
  EXPECT_EQ(lines_with(console, "cannot be opened").size(), 1u) << console;
}

}  // namespace
}  // namespace ps::test

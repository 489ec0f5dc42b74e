// The game's log file through a whole runtime: what it reports at start-up is on disk even when the
// process is killed at once, and a log that cannot be written is said on the console.
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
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
  // 4096 bytes of text are no valid store, so opening it has damage to report.
  write_file(data() / "prefs.db", std::string(4096, 'x'));
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Runtime rt(options());
    // SIGKILL cannot be caught: no destructor runs and no buffer in the process is flushed. What
    // the parent reads below was therefore handed to the system while the constructor ran.
    raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Shows that the child reached the kill instead of leaving through an error in the constructor.
  ASSERT_TRUE(WIFSIGNALED(status));

  const std::string log = read_whole_file(data() / "pathsprint.log").text;
  ASSERT_FALSE(log.empty());
  // A final newline means that the last line was written whole.
  EXPECT_EQ(log.back(), '\n');
  const std::string header = log.substr(0, log.find('\n'));
  // The header must carry the child's process id, which ties it to the killed run and not to the
  // test process.
  EXPECT_TRUE(std::regex_match(header, std::regex(R"(--- run started \d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ, )"
                                                  R"(pathsprint [0-9.]+, content [0-9a-f]+, pid )" +
                                                  std::to_string(child))))
      << header;
  EXPECT_EQ(lines_with(log, "moved it to").size(), 1u) << log;
}

TEST_F(LogFileGame, ALogThatCannotBeOpenedIsSaidOnTheConsoleOnce) {
  fs::create_directories(data());
  // A link that points to itself cannot be opened by any user, root included, whereas permission
  // bits would not stop root.
  fs::create_symlink("pathsprint.log", data() / "pathsprint.log");
  testing::internal::CaptureStderr();
  {
    // The inner scope destroys the runtime before the captured text is read, so messages from its
    // shutdown count too.
    Runtime rt(options());
    rt.boot();
    // Many steps give a repeated complaint the chance to show; the counts below allow one line.
    for (int i = 0; i < 200; ++i) rt.step();
  }
  const std::string console = testing::internal::GetCapturedStderr();
  EXPECT_EQ(lines_with(console, "pathsprint.log").size(), 1u) << console;
  EXPECT_EQ(lines_with(console, "cannot be opened").size(), 1u) << console;
}

// One older log is kept: a log over 4 MiB at start is set aside as pathsprint.log.1, one of 4 MiB or less
// goes on growing.
TEST_F(LogFileGame, ALogIsSetAsideAtStartOnlyOnceItIsOver4MiB) {
  constexpr std::size_t kMiB = 1 << 20;
  for (std::size_t size : {4 * kMiB - 1, 4 * kMiB, 4 * kMiB + 1}) {
    SCOPED_TRACE(size);
    fs::remove_all(data());
    fs::create_directories(data());
    const std::string old(size, 'x');
    write_file(data() / "pathsprint.log", old);
    { Runtime rt(options()); }
    const std::string log = read_whole_file(data() / "pathsprint.log").text;
    if (size > 4 * kMiB) {
      EXPECT_EQ(read_whole_file(data() / "pathsprint.log.1").text, old);
      EXPECT_TRUE(log.starts_with("--- run started ")) << log.substr(0, 80);
    } else {
      EXPECT_FALSE(fs::exists(data() / "pathsprint.log.1"));
      EXPECT_TRUE(log.starts_with(old) && log.size() > size) << "the run is added to the kept log";
    }
  }
}

// Sets a variable for one test and puts the old value back after it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // Copies the old value before setenv, which may invalidate the pointer that getenv returned.
    // The name is kept only as a pointer, so it must outlive this object.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  // An empty optional means the variable was not set, so it is removed again; a variable that was
  // set but empty gets its empty value back.
  ~ScopedEnv() { old_ ? (void)setenv(name_, old_->c_str(), 1) : (void)unsetenv(name_); }
  // A copy would restore the variable a second time, possibly over a newer value.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A player's run names no folder: the log goes to the state home and the saves to the data home.
TEST_F(LogFileGame, WithoutADataFolderTheLogIsInTheStateHomeAndTheSavesInTheDataHome) {
  const fs::path home = data() / "home";
  struct Case {
    const char* state_value;  // XDG_STATE_HOME
    fs::path log_folder;
  };
  // ABSOLUTE is a marker that the loop replaces with a path under the data folder. The relative
  // value must be ignored, which sends the log to .local/state under the home folder.
  const Case cases[] = {{"ABSOLUTE", data() / "state" / "pathsprint"},
                        {"relative/state", home / ".local/state/pathsprint"}};
  for (const Case& c : cases) {
    // Clears the files of the case before, so they cannot satisfy this one's checks.
    fs::remove_all(data());
    fs::create_directories(home);
    const std::string state =
        c.state_value == std::string("ABSOLUTE") ? (data() / "state").string() : std::string(c.state_value);
    // The game inherits these variables from the test process; each pass of the loop puts the old
    // values back at its end.
    ScopedEnv h("HOME", home.string()), s("XDG_STATE_HOME", state),
        d("XDG_DATA_HOME", (data() / "share").string()), k("XDG_CONFIG_HOME", (data() / "config").string());
    write_file(data() / "wait.script", "wait 0.5\n");
    // Not play(), which would name a data folder and so bypass the lookup under test.
    GameRun run = run_game(
        {"--headless", "--content", content().string(), "--script", (data() / "wait.script").string()});
    ASSERT_EQ(run.exit_code, 0) << run.output;
    EXPECT_TRUE(fs::is_regular_file(c.log_folder / "pathsprint.log")) << c.state_value;
    EXPECT_TRUE(fs::is_regular_file(c.log_folder / "content.digest")) << "the log header's cache beside it";
    EXPECT_TRUE(fs::is_regular_file(data() / "share/pathsprint/prefs.db")) << c.state_value;
    EXPECT_FALSE(fs::exists(data() / "share/pathsprint/pathsprint.log")) << c.state_value;
    EXPECT_FALSE(fs::exists(fs::path(state) / "pathsprint/prefs.db")) << c.state_value;
    // A relative path resolves against the working directory, which the game shares with the test,
    // so a folder made from it would be found here.
    if (fs::path(state).is_relative()) {
      EXPECT_FALSE(fs::exists(state)) << "a relative value was used";
    }
  }
}

}  // namespace
}  // namespace ps::test

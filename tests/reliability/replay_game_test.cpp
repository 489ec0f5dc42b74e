// Replays through the game binary. An edited or damaged recording is refused with a message and exit 2; a
// replay that does not end as the recording did is a divergence, exit 1; one stopped by SIGINT or SIGTERM
// exits 128 + the signal; none leaves its temporary data folder behind.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <thread>

#include "app/replay/recording.h"
#include "app/runtime/fnv1a.h"
#include "engine/file_text.h"
#include "tests/reliability/game_process.h"
#include "tests/support/case_names.h"

namespace ps::test {
namespace {

namespace fs = std::filesystem;

// Into the menu and its level panel; the run ends when the script does.
constexpr const char* kMenuRun = "until scene MainMenu within 10\nwait 0.5\npress play\nwait 0.2\n";
// Into the menu and out through the exit panel: the game itself ends the run.
constexpr const char* kQuitRun = "until scene MainMenu within 10\npress exit\nwait 0.1\npress yes\n";

// The first line ends in the checksum, and what follows it is the body the checksum covers. A text
// with no newline comes back whole, since npos + 1 wraps to 0.
std::string body_of(const std::string& recording) {
  return recording.substr(recording.find('\n') + 1);
}

// What the game writes before the body; an edited body gets a matching checksum, as any editor could.
std::string sealed(const std::string& body) {
  // Only the first line of this blank recording is used. Its last characters are a checksum, so
  // cutting off the length of one leaves the prefix the current writer puts there, and no copy of
  // that prefix has to be kept in step here.
  const std::string empty = write_recording({});
  return empty.substr(0, empty.find('\n') - fnv1a_hex("").size()) + fnv1a_hex(body) + "\n" + body;
}

// Changes the first match only. A missing FROM fails the test but still returns the text, so an
// edit that no longer fits the recording format is reported instead of silently testing an
// unedited body.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from << " not in\n" << text;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// GoogleTest runs the suite set-up once for this suite and once for each instantiation of the
// derived EditedRecording, so tests within one share two recordings and must not change them.
class ReplayGame : public GameFolders {
 protected:
  static void SetUpTestSuite() {
    menu_ = new std::string(record(kMenuRun));
    quit_ = new std::string(record(kQuitRun));
  }
  static void TearDownTestSuite() {
    delete menu_;
    delete quit_;
  }
  // Records SCRIPT on the committed content from a fresh data folder; returns the recording's text.
  static std::string record(const char* script) {
    // The process id keeps test processes running side by side out of each other's folder. Both
    // recordings use this path in turn, so it is emptied first and the second run does not start
    // from the first one's saves.
    const fs::path dir = fs::path(testing::TempDir()) / ("replay_game_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    write_file(dir / "t.script", script);
    const GameRun run = run_game({"--headless", "--content", std::string(PS_SOURCE_DIR) + "/content",
                                  "--data-dir", (dir / "data").string(), "--script",
                                  (dir / "t.script").string(), "--record", (dir / "run.replay").string()},
                                 120);
    // EXPECT, because ASSERT can only be used in a function returning void.
    EXPECT_EQ(run.exit_code, 0) << run.output;
    std::string text = read_whole_file(dir / "run.replay").text;
    fs::remove_all(dir);
    return text;
  }

  // Replays TEXT with the temporary folder under a fresh folder of its own, which must be empty afterwards.
  GameRun replay(const std::string& text) const {
    const fs::path tmp = content().parent_path() / "tmp";
    fs::create_directories(tmp);
    write_file(content().parent_path() / "t.replay", text);
    // Set just for the run: the game has to find it at its start, and later temporary paths of
    // this process must not land in the folder checked below.
    setenv("TMPDIR", tmp.c_str(), 1);
    GameRun run = run_game({"--headless", "--content", content().string(), "--replay",
                            (content().parent_path() / "t.replay").string()},
                           120);
    unsetenv("TMPDIR");
    // Checked on each replay, so refused and diverging recordings are held to it as well as
    // matching ones.
    EXPECT_TRUE(fs::is_empty(tmp)) << "the replay left its data folder behind";
    return run;
  }

  static std::string* menu_;
  static std::string* quit_;
};

std::string* ReplayGame::menu_ = nullptr;
std::string* ReplayGame::quit_ = nullptr;

TEST_F(ReplayGame, AnUneditedRecordingMatches) {
  for (const std::string* text : {menu_, quit_}) {
    const GameRun run = replay(*text);
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_NE(run.output.find("replay matches the recording"), std::string::npos) << run.output;
  }
}

// A replay that would run for hours, stopped by a signal once its temporary folder is there.
TEST_F(ReplayGame, AReplayStoppedBySignalRemovesItsTemporaryFolder) {
  Recording long_run = read_recording(*menu_, "menu.replay");
  // Left at its recorded end, the replay could finish before the signal arrives and exit with 0.
  // Writing it back through write_recording also renews the checksum.
  long_run.end_frame = kMaxRecordedFrames;
  const fs::path file = content().parent_path() / "long.replay";
  write_file(file, write_recording(long_run));
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
    const fs::path tmp = content().parent_path() / "tmp";
    fs::create_directories(tmp);
    setenv("TMPDIR", tmp.c_str(), 1);
    // Spawned directly because the test needs the process id while the game is still running.
    std::vector<std::string> args{PS_GAME_BINARY,     "--headless", "--content",
                                  content().string(), "--replay",   file.string()};
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must not change until the spawn is
    // done.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // The child gets its own copy of the environment, TMPDIR included, so the variable can be
    // cleared straight after.
    ASSERT_EQ(posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&quiet);
    unsetenv("TMPDIR");
    // Waits at most 600 * 50 ms = 30 s. Without a folder seen here, finding none after the signal
    // would prove nothing.
    for (int i = 0; i < 600 && fs::is_empty(tmp); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Not an ASSERT: returning here would leave the child running and never waited for.
    EXPECT_FALSE(fs::is_empty(tmp)) << "the replay made no temporary folder";
    kill(pid, signal);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The game must catch the signal and exit by itself; the default action would end it with no
    // chance to clean up. The codes are 130 for SIGINT and 143 for SIGTERM.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    EXPECT_TRUE(fs::is_empty(tmp)) << "the replay left its data folder behind";
  }
}

// One change to a recording's body, without its checksum line, and the outcome expected of
// replaying it; `said` may be any part of the output.
struct Edit {
  const char* what;
  bool quit_run;  // else the menu run
  std::function<std::string(const std::string& body)> edit;
  int exit_code;
  std::string said;
};

void PrintTo(const Edit& c, std::ostream* os) {
  *os << c.what;
}

class EditedRecording : public ReplayGame, public testing::WithParamInterface<Edit> {};

TEST_P(EditedRecording, EndsWithItsExitCodeAndMessage) {
  const Edit& c = GetParam();
  const std::string original = c.quit_run ? *quit_ : *menu_;
  // Sealed after the edit, so the outcome comes from the edit itself and not from a checksum
  // mismatch.
  const GameRun run = replay(sealed(c.edit(body_of(original))));
  EXPECT_EQ(run.exit_code, c.exit_code) << run.output;
  EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
}

// Shifts every input by the same number of frames, which keeps their order valid. The reader takes
// only a whole recording, hence the sealing before and the stripping after.
std::string inputs_moved(const std::string& body, int frames) {
  Recording r = read_recording(sealed(body), "t.replay");
  for (auto& [frame, input] : r.inputs) frame += frames;
  return body_of(write_recording(r));
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, EditedRecording,
    testing::Values(
        Edit{"occurrence past the int range", false,
             [](const std::string& b) {
               // 4294967295 is 2^32 - 1, which a cast to a 32-bit int would turn into -1. Likewise
               // 4294967301 in the next case is 2^32 + 5 and would pass as level 5.
               return replaced(b, "\"menupanel/play\",0]", "\"menupanel/play\",4294967295]");
             },
             2, "damaged recording: line 7: expected a whole number from 0 to 2147483647, found 4294967295"},
        Edit{"level that wraps to a valid one", false,
             [](const std::string& b) { return replaced(b, "\"race\":null", "\"race\":4294967301"); }, 2,
             "damaged recording: line 4: expected a whole number from 0 to 50, found 4294967301"},
        Edit{"exit code out of range", false,
             [](const std::string& b) { return replaced(b, "\"exit\":0", "\"exit\":300"); }, 2,
             "expected a whole number from 0 to 255, found 300"},
        Edit{"inputs out of frame order", false,
             [](const std::string& b) {
               // The inserted input is well formed; it is the recorded one after it, at an earlier
               // frame, that breaks the order.
               return replaced(b, "\"inputs\":[\n", "\"inputs\":[\n[999,\"close_ad\"],\n");
             },
             2, " after one of frame 999"},
        Edit{"ad setting no run could record, before the first frame", false,
             [](const std::string& b) {
               // Frame 0 in first place keeps the order valid, so only the value 5 can be refused.
               return replaced(b, "\"inputs\":[\n", "\"inputs\":[\n[0,\"ads\",\"primary\",\"fill\",5],\n");
             },
             2,
             "damaged recording: the input of frame 0: ad setting fill 5: fill is a share between 0 and 1"},
        Edit{"a key no run could press", false,
             [](const std::string& b) {
               return replaced(b, "\"inputs\":[\n", "\"inputs\":[\n[0,\"key_down\",\"rigth\"],\n");
             },
             2, "damaged recording: the input of frame 0: no key is named \"rigth\""}),
    CaseNames{});

// These bodies keep to the format and its ranges, so the reader accepts them and the difference
// shows only when they are played.
INSTANTIATE_TEST_SUITE_P(
    Diverging, EditedRecording,
    testing::Values(Edit{"an ad closed before the first frame", false,
                         [](const std::string& b) {
                           return replaced(b, "\"inputs\":[\n", "\"inputs\":[\n[0,\"close_ad\"],\n");
                         },
                         1, "replay diverged at frame 0: no full-screen ad to close"},
                    Edit{"a control that is not there", false,
                         [](const std::string& b) {
                           // Occurrence 3 is within the range the reader allows, unlike 4294967295
                           // above, so it fails only when the press is played.
                           return replaced(b, "\"menupanel/play\",0]", "\"menupanel/play\",3]");
                         },
                         1, "replay diverged at frame"},
                    Edit{"another journal", false,
                         [](const std::string& b) {
                           // 11 is the length of the searched text, so `at` is the value's first
                           // character. A '0' becomes '1' and anything else '0', so the value is
                           // sure to change.
                           std::size_t at = b.find("\"journal\":\"") + 11;
                           std::string d = b;
                           d[at] = d[at] == '0' ? '1' : '0';
                           return d;
                         },
                         1, "replay diverged: the event stream differs"},
                    Edit{"the same lines at other frames", false,
                         [](const std::string& b) { return inputs_moved(b, 1); }, 1,
                         "replay diverged: the event stream differs"},
                    Edit{"a later end frame", true,
                         [](const std::string& b) {
                           // Needs the quit run: there the game ends itself at the old frame, 100
                           // short of the new end, while the menu replay would simply play on.
                           Recording r = read_recording(sealed(b), "t.replay");
                           r.end_frame += 100;
                           return body_of(write_recording(r));
                         },
                         1, "replay diverged: the replay ended at frame"},
                    Edit{"another exit code", true,
                         [](const std::string& b) { return replaced(b, "\"exit\":0", "\"exit\":2"); }, 1,
                         "replay diverged: the run ended with exit code 0, the recording with 2"}),
    CaseNames{});

}  // namespace
}  // namespace ps::test

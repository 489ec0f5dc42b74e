// The log file: every line is on disk the moment it is logged, whole, whoever else writes the same file.
#include "engine/log_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/file_text.h"
#include "tests/support/temp_path.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

// 1 << 20 is 1,048,576 bytes. Only OneOlderCopyIsKept fills a file past it.
constexpr std::uintmax_t kRotate = 1 << 20;

std::string read_file(const fs::path& p) {
  return read_whole_file(p).text;
}

// getline drops the line end, so text that ends in one gives no extra empty entry; an unterminated
// tail would still count as a line.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class LogFileTest : public ::testing::Test {
 protected:
  fs::path dir = test::test_temp_path("ps_log_file");
  fs::path file = dir / "pathsprint.log";
  std::vector<std::string> reports;

  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // The callback captures the fixture, so the LogFile must not outlive it. In a forked child it
  // fills the child's copy of reports, which the parent never sees.
  LogFile open(const fs::path& where, std::string_view header = "--- run", std::uintmax_t rotate = kRotate) {
    return LogFile(where, rotate, header, [this](const std::string& r) { reports.push_back(r); });
  }
};

// SIGKILL runs no destructor or exit handler, so a line still held in a buffer would be lost. What
// the parent then reads must have reached the file during the write calls.
TEST_F(LogFileTest, LinesLoggedBeforeAKillAreOnDisk) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    LogFile f = open(file);
    Log log;
    // A fixed clock makes the prefix predictable: 1.5 seconds is written as [1.500].
    log.set_clock([] { return 1.5; });
    const Connection heard1 = log.add_listener([&f](const LogLine& l) { f.write(l); });
    log.info("hold pressed");
    log.error("Preference store is damaged; moved it to prefs.db.damaged-1");
    raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Proves that the child died by the signal; a normal exit could have flushed a buffer and hidden
  // the difference.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(read_file(file),
            "--- run\n[1.500] hold pressed\n[1.500] error: Preference store is damaged; moved it to "
            "prefs.db.damaged-1\n");
}

// Three children open the same file for themselves and write 3000 lines each at the same time. The
// text names its writer and number, so the parent can rebuild the exact set of lines allowed, in
// whatever order they landed.
TEST_F(LogFileTest, WritersSharingTheFileNeverSplitALine) {
  constexpr int kWriters = 3, kLines = 3000;
  // Longer than a stdio buffer's worth of lines would keep whole, so a buffered writer would split some.
  auto line_text = [](int writer, int i) {
    return "writer " + std::to_string(writer) + " line " + std::to_string(i) + " " +
           std::string(150, 'a' + writer);
  };
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // A writer started late on a loaded machine must find the others' lines, not set them aside.
      LogFile f = open(file, "--- run", std::uintmax_t{1} << 30);
      for (int i = 0; i < kLines; ++i) f.write({LogLevel::Info, 0, line_text(w, i)});
      // Leaves without running destructors or exit handlers, so the child neither flushes a buffer
      // late nor goes on into the parent's half of the test.
      _exit(0);
    }
    children.push_back(child);
  }
  for (pid_t c : children) {
    int status = 0;
    ASSERT_EQ(waitpid(c, &status, 0), c);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // A set holds the header once although each writer adds its own; the count below covers the
  // repeats: 3 * 3000 lines + 3 headers = 9003.
  std::set<std::string> want{"--- run"};
  for (int w = 0; w < kWriters; ++w)
    for (int i = 0; i < kLines; ++i) want.insert("[0.000] " + line_text(w, i));
  const std::vector<std::string> lines = lines_of(read_file(file));
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(kWriters * kLines + kWriters));
  for (const std::string& l : lines)
    ASSERT_TRUE(want.count(l)) << "a line split or merged: " << l.substr(0, 80);
}

// One way to make the log path unusable. make runs while the folder exists and the file does not;
// says is the text that must follow the path in the report.
struct Unwritable {
  const char* name;
  void (*make)(const fs::path& file);
  const char* says;
  // Lets gtest print the case's name in place of the struct's raw bytes.
  friend void PrintTo(const Unwritable& u, std::ostream* os) { *os << u.name; }
};

class UnwritableLog : public LogFileTest, public ::testing::WithParamInterface<Unwritable> {};

TEST_P(UnwritableLog, IsReportedOnceAndTheRunGoesOn) {
  GetParam().make(file);
  LogFile f = open(file);
  // Five writes after the failed open must add no report to the one already made.
  for (int i = 0; i < 5; ++i) f.write({LogLevel::Info, 0, "line " + std::to_string(i)});
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find(file.string() + GetParam().says), std::string::npos) << reports[0];
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnwritableLog,
    ::testing::Values(Unwritable{"ALinkToItself",
                                 [](const fs::path& f) { fs::create_symlink(f.filename(), f); },
                                 " cannot be opened (Too many levels of symbolic links)"},
                      Unwritable{"AFolderInTheWay", [](const fs::path& f) { fs::create_directories(f); },
                                 " is not a regular file"}),
    [](const ::testing::TestParamInfo<Unwritable>& info) { return std::string(info.param.name); });

// The limit cannot be undone in the process that sets it, since the hard limit drops too, so a
// child takes it on.
TEST_F(LogFileTest, AFileThatStopsTakingLinesIsReportedOnce) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A file-size limit makes write fail (EFBIG) the way a full disk does.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{200, 200};
    setrlimit(RLIMIT_FSIZE, &limit);
    LogFile f = open(file);
    for (int i = 0; i < 20; ++i) f.write({LogLevel::Info, 0, "line " + std::to_string(i)});
    // The reports live in the child's memory, so the verdict travels back as its exit status.
    const bool said =
        reports.size() == 1 && reports[0].find(file.string() + " cannot be written") != std::string::npos;
    _exit(said ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "not reported exactly once";
  const std::vector<std::string> lines = lines_of(read_file(file));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "--- run");
}

TEST_F(LogFileTest, OneOlderCopyIsKept) {
  // 12 bytes of header, kRotate bytes of x and a line end: 13 bytes over the threshold.
  const std::string old_run = "--- old run\n" + std::string(kRotate, 'x') + "\n";
  { std::ofstream(file, std::ios::binary) << old_run; }
  { std::ofstream(dir / "pathsprint.log.1") << "--- the run before\n"; }
  // The temporary LogFile closes at the end of the statement. This open moves the big file over
  // the older copy; the next finds a short file and appends its header to it.
  open(file, "--- new run").write({LogLevel::Info, 0, "collide"});
  open(file, "--- next run");
  EXPECT_EQ(read_file(dir / "pathsprint.log.1"), old_run);
  EXPECT_EQ(read_file(file), "--- new run\n[0.000] collide\n--- next run\n");
  EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace ps

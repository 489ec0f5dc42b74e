// A writer process is killed at random moments; the store it leaves must open clean and lose nothing saved.
#include "engine/prefs.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <string_view>
#include <thread>

#include "tests/support/kill_at_write.h"
#include "tests/support/temp_path.h"

namespace ps {
namespace {
namespace fs = std::filesystem;

constexpr int kKeys = 8;
constexpr int kRoundsPerSave = 4;
constexpr int kKills = 200;
constexpr int kWriterDamaged = -1;

std::string counter(int k) {
  return "counter" + std::to_string(k);
}
constexpr std::string_view kNotePrefix = "round ";
std::string note_for(int round) {
  return round == 0 ? "" : std::string(kNotePrefix) + std::to_string(round);
}
int round_of(const std::string& note) {
  return note.empty() ? 0 : std::stoi(note.substr(kNotePrefix.size()));
}

// Round r sets every counter to r in order, then the note. After each completed save the round goes down the
// pipe. Carries on after the last round whose note was written: resuming from a counter instead would start
// a round on top of a half-written one and leave keys two rounds apart.
[[noreturn]] void run_writer(const fs::path& dir, int report_fd) {
  bool damaged = false;
  auto prefs = Prefs::open(dir, [&](const std::string&) { damaged = true; });
  if (damaged) {
    const int msg = kWriterDamaged;
    (void)!write(report_fd, &msg, sizeof msg);
    _exit(1);
  }
  for (int round = round_of(prefs->get_string("note")) + 1;; ++round) {
    for (int k = 0; k < kKeys; ++k) prefs->set_int(counter(k), round);
    prefs->set_string("note", note_for(round));
    if (round % kRoundsPerSave == 0) {
      prefs->save();
      if (write(report_fd, &round, sizeof round) != sizeof round) _exit(1);
    }
  }
}

// The rounds the store can hold after a kill: the first `done` counters at `top`, the rest one round behind,
// and the note of the last round whose counters were all written, or of the next one.
::testing::AssertionResult is_consistent(const Prefs& prefs, int at_least) {
  const int top = prefs.get_int(counter(0));
  int done = 0;
  while (done < kKeys && prefs.get_int(counter(done)) == top) ++done;
  for (int k = done; k < kKeys; ++k)
    if (prefs.get_int(counter(k)) != top - 1)
      return ::testing::AssertionFailure()
             << counter(k) << " = " << prefs.get_int(counter(k)) << ", top " << top;
  const int behind = done == kKeys ? top : top - 1;
  if (behind < at_least)
    return ::testing::AssertionFailure() << "round " << behind << " < saved " << at_least;
  const std::string note = prefs.get_string("note");
  if (note != note_for(behind) && !(done == kKeys && note == note_for(top - 1)))
    return ::testing::AssertionFailure() << "note \"" << note << "\" with counters at " << top;
  return ::testing::AssertionSuccess();
}

TEST(PrefsPowerCut, KilledWriterLeavesEverySavedValue) {
  const fs::path dir = fs::path(testing::TempDir()) / ("prefs_power_cut_" + std::to_string(getpid()));
  fs::remove_all(dir);
  std::mt19937 rng(20240611);
  // Zero saves first means the kill is timed from the start, so it can land inside the open.
  std::uniform_int_distribution<int> saves_before_kill(0, 3);
  std::uniform_int_distribution<int> then_after_us(0, 3000);
  int saved = 0;

  for (int kill = 0; kill < kKills; ++kill) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      run_writer(dir, fds[1]);
    }
    close(fds[1]);
    bool writer_damaged = false;
    auto next_report = [&] {
      int round = 0;
      if (read(fds[0], &round, sizeof round) != sizeof round) return false;
      writer_damaged = writer_damaged || round == kWriterDamaged;
      saved = std::max(saved, round);
      return true;
    };
    for (int n = saves_before_kill(rng); n > 0 && next_report(); --n) {
    }
    std::this_thread::sleep_for(std::chrono::microseconds(then_after_us(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    while (next_report()) {
    }
    close(fds[0]);
    ASSERT_FALSE(writer_damaged) << "writer found the store damaged, kill " << kill;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "writer ended by itself, kill " << kill;

    std::vector<std::string> errors;
    auto prefs = Prefs::open(dir, [&](const std::string& line) { errors.push_back(line); });
    ASSERT_TRUE(errors.empty()) << errors.front() << " (kill " << kill << ")";
    ASSERT_TRUE(is_consistent(*prefs, saved)) << "kill " << kill;
  }
  EXPECT_GT(saved, 0);
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
  fs::remove_all(dir);
}

// A kill at any disk write from the first write of a batch to the end of the save after it.
TEST(PrefsPowerCut, ABatchKilledAtAnyWriteLeavesAllOfItOrNone) {
  const fs::path dir = test::test_temp_path("prefs_batch");
  using Entries = std::vector<std::pair<std::string, PrefValue>>;
  const std::string long_note(10'000, 'n');  // several pages, so one commit takes several writes
  const Entries before = {{"TotalCash", 600}, {"note", std::string("before")}};
  const Entries after = {{"PurchasedCar3", 1}, {"TotalCash", 100}, {"note", long_note}};
  auto on_disk = [&] {
    std::vector<std::string> errors;
    auto prefs = Prefs::open(dir, [&](const std::string& line) { errors.push_back(line); });
    EXPECT_TRUE(errors.empty()) << errors.front();
    return prefs->snapshot();
  };
  test::expect_all_or_nothing(
      [&] {
        fs::remove_all(dir);
        auto prefs = Prefs::open(dir, nullptr);
        prefs->set_int("TotalCash", 600);
        prefs->set_string("note", "before");
        test::arm_kill_switch();
        {
          Prefs::Batch outer(*prefs);
          prefs->set_int("TotalCash", 100);
          {
            Prefs::Batch inner(*prefs);
            prefs->set_int("PurchasedCar3", 1);
          }
          prefs->save();  // a save inside a batch makes durable only what was committed before it
          prefs->set_string("note", long_note);
          if (prefs->snapshot() != after) _exit(3);  // read back before any of it is committed
        }
        prefs->save();
      },
      on_disk, before, after);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ps

#include "engine/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <fstream>
#include <random>

#include "engine/file_text.h"
#include "tests/support/case_names.h"

namespace ps {
namespace {
namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, PrefValue>>;

void write_bytes(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// A real store with enough rows to span many pages, closed cleanly; returns its file.
fs::path write_full_store(const fs::path& db) {
  auto prefs = Prefs::open(db.parent_path(), nullptr);
  for (int i = 0; i < 300; ++i) prefs->set_string("key" + std::to_string(i), std::string(100, 'a' + i % 26));
  return db;
}

std::string random_bytes(std::size_t n) {
  std::mt19937 rng(1234);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

class PrefsTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) / ("prefs_" + std::to_string(getpid()) + "_" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::unique_ptr<Prefs> open() {
    return Prefs::open(dir_, [this](const std::string& line) { errors_.push_back(line); });
  }
  fs::path db() const { return dir_ / "prefs.db"; }
  fs::path aside(int n) const { return dir_ / ("prefs.db.damaged-" + std::to_string(n)); }

  fs::path dir_;
  std::vector<std::string> errors_;
};

TEST_F(PrefsTest, ValuesSurviveReopenIncludingReplacedTypes) {
  const Entries expected = {
      {"", 5},
      {"PurchasedCar3", 1},
      {"TotalCash", INT_MIN},
      {"GetReward", std::string("true")},
      {"blank", std::string()},
      {"int_then_string", std::string("now text")},
      {"max", INT_MAX},
      {"string_then_int", -42},
      {"text", std::string("caf\xc3\xa9 \"quoted\" ' ; DROP TABLE prefs; --\n")},
  };
  {
    auto prefs = open();
    EXPECT_EQ(prefs->file(), db());
    prefs->set_int("int_then_string", 9);
    prefs->set_string("string_then_int", "old");
    prefs->set_int("TotalCash", 100);
    for (const auto& [key, value] : expected) {
      if (const int* i = std::get_if<int>(&value))
        prefs->set_int(key, *i);
      else
        prefs->set_string(key, std::get<std::string>(value));
    }
  }
  auto sorted = expected;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(open()->snapshot(), sorted);
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(PrefsTest, AbsentAndOtherTypeReadAsDefaults) {
  auto prefs = Prefs::in_memory();
  EXPECT_TRUE(prefs->file().empty());
  EXPECT_EQ(prefs->get_int("sound"), 0);
  EXPECT_EQ(prefs->get_string("GetReward"), "");
  EXPECT_FALSE(prefs->has_key("sound"));

  prefs->set_string("GetReward", "true");
  prefs->set_int("sound", 1);
  EXPECT_TRUE(prefs->has_key("GetReward"));
  EXPECT_EQ(prefs->get_int("GetReward"), 0);
  EXPECT_EQ(prefs->get_string("sound"), "");
  EXPECT_FALSE(prefs->has_key("Sound"));

  prefs->set_int("GetReward", 3);
  EXPECT_EQ(prefs->get_string("GetReward"), "");
  EXPECT_EQ(prefs->snapshot(), (Entries{{"GetReward", 3}, {"sound", 1}}));
}

struct Damage {
  const char* name;
  void (*make)(const fs::path& db);
};

void PrintTo(const Damage& d, std::ostream* os) {
  *os << d.name;
}

class DamagedFileTest : public PrefsTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, IsMovedAsideAndStoreStartsEmpty) {
  fs::create_directories(dir_);
  GetParam().make(db());
  const bool was_dir = fs::is_directory(db());
  const std::string before = was_dir ? "" : read_whole_file(db()).text;
  write_bytes(fs::path(db()) += "-wal", "old log");

  {
    auto prefs = open();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(db().string()), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find(aside(1).string()), std::string::npos) << errors_[0];
    EXPECT_TRUE(prefs->snapshot().empty());
    EXPECT_EQ(prefs->file(), db());
    prefs->set_int("TotalCash", 100);
  }
  EXPECT_EQ(fs::is_directory(aside(1)), was_dir);
  if (!was_dir) {
    EXPECT_EQ(read_whole_file(aside(1)).text, before);
  }
  EXPECT_EQ(read_whole_file(fs::path(aside(1)) += "-wal").text, "old log");
  EXPECT_EQ(open()->get_int("TotalCash"), 100);
  EXPECT_EQ(errors_.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, DamagedFileTest,
    testing::Values(Damage{"TruncatedToHalf",
                           [](const fs::path& db) {
                             write_full_store(db);
                             fs::resize_file(db, fs::file_size(db) / 2);
                           }},
                    Damage{"TruncatedInsideHeader",
                           [](const fs::path& db) { fs::resize_file(write_full_store(db), 50); }},
                    Damage{"PageOverwritten",
                           [](const fs::path& db) {
                             std::fstream f(write_full_store(db),
                                            std::ios::in | std::ios::out | std::ios::binary);
                             f.seekp(8 * 4096);
                             f << random_bytes(4096);
                           }},
                    Damage{"ZeroFilled",
                           [](const fs::path& db) { write_bytes(db, std::string(8192, '\0')); }},
                    Damage{"RandomGarbage", [](const fs::path& db) { write_bytes(db, random_bytes(8192)); }},
                    Damage{"TextFile", [](const fs::path& db) { write_bytes(db, "sound=1\n"); }},
                    Damage{"Directory", [](const fs::path& db) { fs::create_directory(db); }},
                    Damage{"OtherDatabase",
                           [](const fs::path& db) {
                             sqlite3* conn = nullptr;
                             sqlite3_open(db.c_str(), &conn);
                             sqlite3_exec(conn, "CREATE TABLE scores(name TEXT, points INTEGER)", nullptr,
                                          nullptr, nullptr);
                             sqlite3_close(conn);
                           }}),
    test::CaseNames{});

TEST_F(PrefsTest, EachDamagedFileKeepsItsOwnCopy) {
  fs::create_directories(dir_);
  write_bytes(db(), "first");
  open();
  write_bytes(db(), "second");
  open();
  EXPECT_EQ(read_whole_file(aside(1)).text, "first");
  EXPECT_EQ(read_whole_file(aside(2)).text, "second");
  EXPECT_EQ(errors_.size(), 2u);
}

TEST_F(PrefsTest, EmptyFileIsAFreshStore) {
  fs::create_directories(dir_);
  write_bytes(db(), "");
  EXPECT_TRUE(open()->snapshot().empty());
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PrefsTest, FileInUseIsLeftAloneAndSecondStoreRunsInMemory) {
  auto first = open();
  first->set_int("TotalCash", 600);
  auto second = open();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("locked"), std::string::npos) << errors_[0];
  EXPECT_TRUE(second->file().empty());
  second->set_int("TotalCash", 5);
  first.reset();
  second.reset();
  EXPECT_FALSE(fs::exists(aside(1)));
  EXPECT_EQ(open()->get_int("TotalCash"), 600);
}

TEST_F(PrefsTest, UnusableFolderRunsInMemory) {
  fs::create_directories(dir_.parent_path());
  write_bytes(dir_, "a file where the folder should be");
  auto prefs = Prefs::open(dir_ / "sub", [this](const std::string& line) { errors_.push_back(line); });
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_TRUE(prefs->file().empty());
  prefs->set_int("sound", 1);
  EXPECT_EQ(prefs->get_int("sound"), 1);
  fs::remove(dir_);
}

// A FIFO would block the open for ever, a device would be read as a database: neither is damage.
TEST_F(PrefsTest, AStoreOrJournalThatIsNotAPlainFileIsLeftAloneAndPlayGoesOnInMemory) {
  for (const char* name : {"prefs.db", "prefs.db-wal"}) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    errors_.clear();
    ASSERT_EQ(mkfifo((dir_ / name).c_str(), 0600), 0);
    auto prefs = open();
    ASSERT_EQ(errors_.size(), 1u) << name;
    EXPECT_NE(errors_[0].find((dir_ / name).string() + " is not a regular file"), std::string::npos)
        << errors_[0];
    EXPECT_TRUE(prefs->file().empty());
    prefs->set_int("sound", 1);
    EXPECT_EQ(prefs->get_int("sound"), 1);
    EXPECT_TRUE(fs::is_fifo(dir_ / name));
    EXPECT_FALSE(fs::exists(aside(1)));
  }
}

// Runs BODY in a child process (it changes process-wide limits) and returns what it printed to the pipe.
std::string in_child(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const std::string out = body();
    const ssize_t written = write(fds[1], out.data(), out.size());
    _exit(written == static_cast<ssize_t>(out.size()) ? 0 : 1);
  }
  close(fds[1]);
  std::string out;
  char buf[256];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : "child failed: " + out;
}

TEST_F(PrefsTest, FailedWritesAreReportedOnceKeptAndRetried) {
  const std::string result = in_child([this] {
    std::signal(SIGXFSZ, SIG_IGN);
    auto prefs = open();
    prefs->set_int("TotalCash", 100);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit full{static_cast<rlim_t>(fs::file_size(fs::path(db()) += "-wal")), limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
    prefs->set_int("TotalCash", 600);
    prefs->set_string("GetReward", "true");
    prefs->save();
    const std::string while_full = std::to_string(errors_.size()) + " " +
                                   std::to_string(prefs->get_int("TotalCash")) + " " +
                                   prefs->get_string("GetReward");
    setrlimit(RLIMIT_FSIZE, &limit);
    prefs->set_int("unlock_level", 1);
    prefs.reset();
    prefs = open();
    return while_full + " | " + std::to_string(errors_.size()) + " " +
           std::to_string(prefs->get_int("TotalCash")) + " " + prefs->get_string("GetReward") + " " +
           std::to_string(prefs->get_int("unlock_level"));
  });
  EXPECT_EQ(result, "1 600 true | 1 600 true 1");
}

}  // namespace
}  // namespace ps

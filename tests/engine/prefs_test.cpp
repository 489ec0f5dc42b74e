/*
 * Drives Prefs, a key-value store in an SQLite file, through normal use, damaged files, files it
 * cannot use, rows of the wrong type and failed writes. The fixture gives each test its own folder
 * and gathers the store's error lines in errors_, so most tests open a store, close it, change the
 * file behind its back and open it again. An open store keeps the file locked, so it has to be
 * closed before the next open can use the file. Tests that change limits, user rights or SQLite's
 * system calls run in a child process and return their findings as one string.
 */
#include "engine/prefs.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <fstream>
#include <limits>
#include <random>

#include "engine/file_text.h"
#include "tests/support/case_names.h"

namespace ps {
namespace {
namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, PrefValue>>;

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are in the file on return.
void write_bytes(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// Picks the setter by the type the variant holds: get_if gives null for a string entry.
void write_all(Prefs& prefs, const Entries& entries) {
  for (const auto& [key, value] : entries) {
    if (const int* i = std::get_if<int>(&value))
      prefs.set_int(key, *i);
    else
      prefs.set_string(key, std::get<std::string>(value));
  }
}

// A real store with enough rows to span many pages, closed cleanly; returns its file.
fs::path write_full_store(const fs::path& db) {
  // The store is a local, so it is closed on return and the caller may then damage the file.
  auto prefs = Prefs::open(db.parent_path(), nullptr);
  for (int i = 0; i < 300; ++i) prefs->set_string("key" + std::to_string(i), std::string(100, 'a' + i % 26));
  return db;
}

// The fixed seed gives the same bytes on every run, so a failure can be repeated. The cast keeps
// the low 8 bits of each number.
std::string random_bytes(std::size_t n) {
  std::mt19937 rng(1234);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

// Runs BODY in a child process (it changes process-wide limits) and returns what it printed to the pipe.
std::string in_child(const std::function<std::string()>& body) {
  // A failed EXPECT inside BODY would count only in the child, so BODY must return what it saw as
  // text for the parent to check.
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  const pid_t pid = fork();
  if (pid == 0) {
    // The child only writes. Its copy of the fixture is never torn down, because _exit skips
    // destructors and the rest of the test.
    close(fds[0]);
    const std::string out = body();
    const ssize_t written = write(fds[1], out.data(), out.size());
    _exit(written == static_cast<ssize_t>(out.size()) ? 0 : 1);
  }
  // The parent must give up its own write end, or the read loop below would never see the end of
  // the pipe.
  close(fds[1]);
  std::string out;
  char buf[256];
  // Reads until the child closes its end. Draining before waitpid matters: a child blocked on a
  // full pipe would never exit.
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // The prefix makes a crash or a non-zero exit fail the caller's text comparison, and keeps
  // whatever the child managed to say.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : "child failed: " + out;
}

class PrefsTest : public testing::Test {
 protected:
  // The process id and test name keep parallel runs apart. A parameterized test's name holds a
  // slash, so its dir_ is nested one level deeper. The folder is removed but not created: making
  // it is left to the store, or to the test that wants files there first.
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) / ("prefs_" + std::to_string(getpid()) + "_" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Every store opened here reports into the same errors_, so counts add up across reopens until a
  // test clears them.
  std::unique_ptr<Prefs> open() {
    return Prefs::open(dir_, [this](const std::string& line) { errors_.push_back(line); });
  }
  fs::path db() const { return dir_ / "prefs.db"; }
  // Where the nth damaged file is expected to be moved; n starts at 1.
  fs::path aside(int n) const { return dir_ / ("prefs.db.damaged-" + std::to_string(n)); }

  fs::path dir_;
  std::vector<std::string> errors_;
};

// Two keys are first written with the other type and TotalCash with another number, so the
// reopened store must show the last write alone.
TEST_F(PrefsTest, ValuesSurviveReopenIncludingReplacedTypes) {
  // Covers the empty key, both ends of int, an empty string, and text whose quotes and semicolons
  // would break a statement built by pasting values in.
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
    // The block closes this store before the reopen below, which would otherwise find the file
    // locked.
    auto prefs = open();
    EXPECT_EQ(prefs->file(), db());
    prefs->set_int("int_then_string", 9);
    prefs->set_string("string_then_int", "old");
    prefs->set_int("TotalCash", 100);
    write_all(*prefs, expected);
  }
  // A snapshot comes in key order, and keys compare as bytes: upper case goes before lower case.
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
  // No conversion between types: the string "true" read as an int gives 0, and the int 1 read as a
  // string gives "".
  EXPECT_EQ(prefs->get_int("GetReward"), 0);
  EXPECT_EQ(prefs->get_string("sound"), "");
  // Keys are case-sensitive; only "sound" was written.
  EXPECT_FALSE(prefs->has_key("Sound"));

  // A key holds one value, so the int takes the string's place and the snapshot shows a single
  // GetReward.
  prefs->set_int("GetReward", 3);
  EXPECT_EQ(prefs->get_string("GetReward"), "");
  EXPECT_EQ(prefs->snapshot(), (Entries{{"GetReward", 3}, {"sound", 1}}));
}

// One way to ruin a store. make leaves a damaged file at db, in a folder that already exists.
struct Damage {
  const char* name;
  void (*make)(const fs::path& db);
};

void PrintTo(const Damage& d, std::ostream* os) {
  *os << d.name;
}

class DamagedFileTest : public PrefsTest, public testing::WithParamInterface<Damage> {};

// Opening must move the bad file and its log aside as they are, say so in one line that names both
// paths, and go on with an empty store at the old path. A second open must find that new store
// sound and add no report.
TEST_P(DamagedFileTest, IsMovedAsideAndStoreStartsEmpty) {
  fs::create_directories(dir_);
  GetParam().make(db());
  const std::string before = read_whole_file(db()).text;
  // += adds to the path's text, giving prefs.db-wal; / would make a new path component. SQLite
  // looks for a log by this name, so an old one left behind would sit beside the new database.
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
  EXPECT_EQ(read_whole_file(aside(1)).text, before);
  EXPECT_EQ(read_whole_file(fs::path(aside(1)) += "-wal").text, "old log");
  EXPECT_EQ(open()->get_int("TotalCash"), 100);
  EXPECT_EQ(errors_.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, DamagedFileTest,
    testing::Values(Damage{"TruncatedToHalf",
                           [](const fs::path& db) {
                             write_full_store(db);
                             // Cuts at half the size, so the header survives while pages it counts
                             // on are gone.
                             fs::resize_file(db, fs::file_size(db) / 2);
                           }},
                    Damage{"TruncatedInsideHeader",
                           [](const fs::path& db) { fs::resize_file(write_full_store(db), 50); }},
                    Damage{"PageOverwritten",
                           [](const fs::path& db) {
                             // Opening for both reading and writing keeps the contents; an output
                             // stream alone would empty the file first.
                             std::fstream f(write_full_store(db),
                                            std::ios::in | std::ios::out | std::ios::binary);
                             // Offset 32,768: the first eight 4096-byte blocks, header included,
                             // stay whole, so a look at the header alone would not notice.
                             f.seekp(8 * 4096);
                             f << random_bytes(4096);
                           }},
                    Damage{"ZeroFilled",
                           [](const fs::path& db) { write_bytes(db, std::string(8192, '\0')); }},
                    Damage{"RandomGarbage", [](const fs::path& db) { write_bytes(db, random_bytes(8192)); }},
                    Damage{"TextFile", [](const fs::path& db) { write_bytes(db, "sound=1\n"); }}),
    test::CaseNames{});

// The second damaged file must take the next number and leave the first copy as it was.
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

// SQLite takes a zero-length file for a new database, so nothing is moved aside or reported.
TEST_F(PrefsTest, EmptyFileIsAFreshStore) {
  fs::create_directories(dir_);
  write_bytes(db(), "");
  EXPECT_TRUE(open()->snapshot().empty());
  EXPECT_TRUE(errors_.empty());
}

// A locked file is in use, not damaged: moving it would pull it away from the first store. The
// second store's 5 therefore lives in memory and vanishes with it, and the reopen finds the first
// store's 600.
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

// A plain file takes the place of dir_, so the folder dir_/sub cannot be made. An empty file() is
// how a store shows that it has no file behind it.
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
    // errors_ and the folder start afresh for each name, so the count of 1 belongs to this FIFO
    // alone.
    errors_.clear();
    ASSERT_EQ(mkfifo((dir_ / name).c_str(), 0600), 0);
    auto prefs = open();
    ASSERT_EQ(errors_.size(), 1u) << name;
    EXPECT_NE(errors_[0].find((dir_ / name).string() + " is not a regular file"), std::string::npos)
        << errors_[0];
    EXPECT_TRUE(prefs->file().empty());
    prefs->set_int("sound", 1);
    EXPECT_EQ(prefs->get_int("sound"), 1);
    // Still a FIFO under its own name: neither replaced nor moved aside.
    EXPECT_TRUE(fs::is_fifo(dir_ / name));
    EXPECT_FALSE(fs::exists(aside(1)));
  }
}

// Permission bits bind root only once it gives up its rights, which a child process can do.
void drop_root() {
  // An ordinary user is already bound by permission bits and has nothing to give up.
  if (geteuid() != 0) return;
  // The user id goes last: once it is given up, the process may no longer change its groups. A
  // failure exits with 1, which in_child turns into "child failed".
  if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(1);
}

// One way to make a sound store unusable. make changes the files from the parent; the in_child
// member changes the process itself and so must run in the child.
struct Unusable {
  const char* name;
  void (*make)(const fs::path& dir, const fs::path& db);  // run before the child gives up root
  void (*in_child)();
  bool values_readable;  // a look without writing still reads them
  const char* reason;    // what the line says in its brackets
};

void PrintTo(const Unusable& u, std::ostream* os) {
  *os << u.name;
}

class UnusableFileTest : public PrefsTest, public testing::WithParamInterface<Unusable> {};

// Fills a store, spoils access to it, then lets a child without root rights open, read, write and
// close it. Afterwards the parent checks that the folder's entries and the file's bytes are as
// they were, and that the store works again once access is restored.
TEST_P(UnusableFileTest, IsLeftUntouchedReportedOnceAndPlayGoesOnInMemory) {
  {
    auto prefs = open();
    prefs->set_int("TotalCash", 600);
    prefs->set_int("PurchasedCar2", 1);
  }
  ASSERT_TRUE(errors_.empty());
  const std::string before = read_whole_file(db()).text;
  GetParam().make(dir_, db());
  // Directory order is unspecified, so the names are sorted before they are compared.
  const auto listing = [this] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> names_before = listing();

  const std::string result = in_child([this] {
    drop_root();
    GetParam().in_child();
    auto prefs = open();
    // Read before the write below: 600 if the file could still be read, 0 if the store had to
    // start empty.
    const int seen = prefs->get_int("TotalCash");
    prefs->set_int("TotalCash", 5);
    const bool kept = prefs->get_int("TotalCash") == 5 && prefs->file().empty();
    // Closed before the errors are counted, so a second report made on closing would show up in
    // the result.
    prefs.reset();
    return std::to_string(errors_.size()) + " " + std::to_string(seen) + " " + std::to_string(kept) + " " +
           (errors_.empty() ? "" : errors_.front());
  });
  SCOPED_TRACE(result);
  // The result starts with the number of reports, the value seen and whether the write was kept: a
  // read-only file gives "1 600 1 Preference store ...".
  EXPECT_EQ(result.rfind(std::string("1 ") + (GetParam().values_readable ? "600" : "0") +
                             " 1 Preference store " + db().string() + " cannot be opened (",
                         0),
            0u);
  EXPECT_NE(result.find(std::string("cannot be opened (") + GetParam().reason + ")"), std::string::npos);
  EXPECT_NE(result.find("kept in memory only"), std::string::npos);

  // Restores enough access for the parent to list the folder.
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  EXPECT_EQ(listing(), names_before) << "nothing moved aside, no new store beside it";
  // In the Directory case the store itself was replaced, so there are no bytes or values to
  // compare.
  if (fs::is_directory(db())) return;
  // Does nothing in the cases that have no such folder. Left in place, it would stop the reopen
  // below as well.
  fs::remove(dir_ / "prefs.db-journal");  // an empty folder, where one was made
  fs::permissions(db(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(read_whole_file(db()).text, before);
  auto prefs = open();
  EXPECT_EQ(prefs->get_int("TotalCash"), 600);
  EXPECT_EQ(prefs->get_int("PurchasedCar2"), 1);
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// For the cases whose trouble lies in the files rather than in the process.
void nothing() {}
// The child may run as another user, so the folder must be open to everybody; otherwise the
// folder, not the case's own obstacle, would stop it.
void open_all(const fs::path& dir, const fs::path&) {
  fs::permissions(dir, fs::perms::all);
}

// A full disk: every write SQLite makes fails as the kernel fails it.
ssize_t disk_full_write(int, const void*, size_t) {
  errno = ENOSPC;
  return -1;
}
ssize_t disk_full_pwrite(int, const void*, size_t, off_t) {
  errno = ENOSPC;
  return -1;
}
// Must run before the store opens, and only in a child: the calls are swapped for the whole
// process. Which of the three calls SQLite uses depends on how it was built, so they are all
// replaced.
void fill_the_disk() {
  sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
  vfs->xSetSystemCall(vfs, "write", reinterpret_cast<sqlite3_syscall_ptr>(&disk_full_write));
  for (const char* call : {"pwrite", "pwrite64"})
    vfs->xSetSystemCall(vfs, call, reinterpret_cast<sqlite3_syscall_ptr>(&disk_full_pwrite));
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, UnusableFileTest,
    testing::Values(Unusable{"Directory",
                             [](const fs::path&, const fs::path& db) {
                               fs::remove(db);
                               // A folder with the database's own name.
                               fs::create_directory(db);
                             },
                             nothing, false, "disk I/O error: Is a directory"},
                    Unusable{"Unreadable",
                             [](const fs::path& dir, const fs::path& db) {
                               open_all(dir, db);
                               // The folder stays open to all, so the file's own bits are what
                               // refuses the open.
                               fs::permissions(db, fs::perms::none);
                             },
                             nothing, false, "unable to open database file: Permission denied"},
                    Unusable{"ReadOnlyFile",
                             [](const fs::path& dir, const fs::path& db) {
                               open_all(dir, db);
                               fs::permissions(db, fs::perms::owner_read | fs::perms::group_read |
                                                       fs::perms::others_read);
                             },
                             nothing, true, "the file cannot be written: Permission denied"},
                    Unusable{"ReadOnlyFolder",
                             [](const fs::path& dir, const fs::path& db) {
                               // The reverse of the case above: the file may be written, but
                               // SQLite cannot create its journal or log beside it.
                               fs::permissions(db, fs::perms::all);
                               fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec |
                                                        fs::perms::group_read | fs::perms::group_exec |
                                                        fs::perms::others_read | fs::perms::others_exec);
                             },
                             nothing, true, "the folder cannot be written"},
                    Unusable{"JournalIsAFolder",
                             [](const fs::path& dir, const fs::path& db) {
                               open_all(dir, db);
                               // SQLite expects a file by this name, so the folder blocks it while
                               // the database itself stays readable.
                               fs::create_directory(dir / "prefs.db-journal");
                             },
                             nothing, true, "disk I/O error: Is a directory"},
                    Unusable{"DiskFull", open_all, fill_the_disk, true,
                             "disk I/O error: No space left on device"},
                    Unusable{"NoFileDescriptorsLeft", open_all,
                             [] {
                               // Every descriptor below the lowest free one is taken.
                               const int lowest_free = dup(0);
                               // dup returned the lowest free number; closing it frees that number
                               // again.
                               close(lowest_free);
                               rlimit limit{};
                               getrlimit(RLIMIT_NOFILE, &limit);
                               // Numbers must stay below the limit. With 0 to 4 open, dup gives 5,
                               // and a limit of 5 allows just the ones in use. The pipe for the
                               // result is already open and keeps working.
                               limit.rlim_cur = static_cast<rlim_t>(lowest_free);
                               setrlimit(RLIMIT_NOFILE, &limit);
                             },
                             false, "unable to open database file: Too many open files"}),
    test::CaseNames{});

// Runs SQL on the database at DB directly, as another program (or a later version of the game) would.
void sql(const fs::path& db, const std::string& statements) {
  // Callers close their store first, since an open one holds the lock.
  sqlite3* conn = nullptr;
  sqlite3_open(db.c_str(), &conn);
  char* error = nullptr;
  sqlite3_exec(conn, statements.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(error, nullptr) << error;
  sqlite3_free(error);
  sqlite3_close(conn);
}

// Puts a semicolon after each value and nothing between rows, so the rows (a, 1) and (b, 2) come
// back as "a;1;b;2;".
std::string sql_text(const fs::path& db, const std::string& query) {
  sqlite3* conn = nullptr;
  sqlite3_open(db.c_str(), &conn);
  std::string out;
  sqlite3_exec(
      conn, query.c_str(),
      [](void* to, int n, char** values, char**) {
        // SQLite hands a NULL column over as a null pointer, which std::string cannot take, so it
        // is spelled out.
        for (int i = 0; i < n; ++i)
          *static_cast<std::string*>(to) += std::string(values[i] ? values[i] : "null") + ";";
        // Any other value would stop the query at this row.
        return 0;
      },
      &out, nullptr);
  sqlite3_close(conn);
  return out;
}

TEST_F(PrefsTest, TablesIndexesViewsAndColumnsOfALaterVersionAreLeftAlone) {
  {
    auto prefs = open();
    prefs->set_int("TotalCash", 600);
    prefs->set_int("sound", 1);
  }
  // The new column has a default, so an insert that names just key and value still works. The 7
  // marks the rows that existed before the older code touches them.
  sql(db(),
      "ALTER TABLE prefs ADD COLUMN changed INTEGER NOT NULL DEFAULT 0; UPDATE prefs SET changed = 7;"
      "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('best', 42);"
      "CREATE INDEX prefs_by_value ON prefs(value); CREATE VIEW cash AS SELECT value FROM prefs WHERE key = "
      "'TotalCash';");
  {
    auto prefs = open();
    EXPECT_EQ(prefs->file(), db());
    EXPECT_EQ(prefs->get_int("TotalCash"), 600);
    // Updates a row that is already there, while the next line inserts a new one; the two leave
    // different traces in the changed column.
    prefs->set_int("TotalCash", 1100);
    prefs->set_int("unlock_level", 1);
  }
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  EXPECT_EQ(open()->snapshot(), (Entries{{"TotalCash", 1100}, {"sound", 1}, {"unlock_level", 1}}));
  EXPECT_EQ(sql_text(db(), "SELECT * FROM scores"), "best;42;");
  EXPECT_EQ(sql_text(db(), "SELECT * FROM cash"), "1100;");
  // TotalCash was rewritten yet keeps its 7, so a write must change the value in place. Deleting
  // and reinserting the row would reset it to the default 0, which the new unlock_level rightly
  // shows.
  EXPECT_EQ(sql_text(db(), "SELECT key, changed FROM prefs ORDER BY key"),
            "TotalCash;7;sound;7;unlock_level;0;");
  EXPECT_EQ(sql_text(db(), "SELECT name FROM sqlite_schema WHERE type = 'index'"), "prefs_by_value;");
  EXPECT_FALSE(fs::exists(aside(1)));
}

// A sound database that merely lacks the prefs table is not damage: the table is added beside what
// is there.
TEST_F(PrefsTest, ADatabaseWithoutOurTableGainsItAndKeepsItsOwn) {
  fs::create_directories(dir_);
  sql(db(), "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('best', 42);");
  open()->set_int("sound", 1);
  EXPECT_EQ(open()->get_int("sound"), 1);
  EXPECT_EQ(sql_text(db(), "SELECT * FROM scores"), "best;42;");
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// A row that the typed setters could never write. key and value are SQL expressions pasted in as
// they stand, so they can make blobs, reals or control characters.
struct BadRow {
  const char* name;
  const char* key;    // SQL
  const char* value;  // SQL
  const char* shown;  // in the line that reports it
};

void PrintTo(const BadRow& b, std::ostream* os) {
  *os << b.name;
}

class BadRowTest : public PrefsTest, public testing::WithParamInterface<BadRow> {};

// The other entries include both ends of int, which must still be accepted: 2147483647 is a value,
// while the case with 2147483648 is a bad row.
TEST_P(BadRowTest, ReadsAsAbsentWithOneLineAndEveryOtherValueSurvives) {
  const Entries others = {{"GetReward", std::string("true")},
                          {"PurchasedCar1", 1},
                          {"unlock_level", std::numeric_limits<int>::max()},
                          {"z_lowest", std::numeric_limits<int>::min()}};
  {
    auto prefs = open();
    prefs->set_int("TotalCash", 600);
    write_all(*prefs, others);
  }
  // TotalCash is deleted first, as its key is unique and the insert would fail beside it.
  sql(db(), std::string("DELETE FROM prefs WHERE key = 'TotalCash'; INSERT INTO prefs VALUES(") +
                GetParam().key + ", " + GetParam().value + ")");
  // Taken after the bad row went in, to show that opening and reading change nothing in the file.
  const std::string file_before = read_whole_file(db()).text;
  {
    auto prefs = open();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], "Preference store " + db().string() + ": " + GetParam().shown +
                              ", which is not an int or a string; it reads as absent");
    EXPECT_EQ(prefs->snapshot(), others);
    EXPECT_EQ(prefs->file(), db());
  }
  EXPECT_EQ(read_whole_file(db()).text, file_before) << "the bad row stays until the key is written";
  // Writing the key is what replaces a bad row. errors_ is cleared afterwards, so just the last
  // open is counted.
  open()->set_int("TotalCash", 100);
  errors_.clear();
  EXPECT_EQ(open()->get_int("TotalCash"), 100);
  // Where the bad key is exactly TotalCash, the write replaced it and the report stops. A key with
  // a control character or a blob key is a different key, so its row stays and is reported again.
  const bool overwritten = std::string(GetParam().key) == "'TotalCash'";
  EXPECT_EQ(errors_.size(), overwritten ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, BadRowTest,
    testing::Values(
        BadRow{"Real", "'TotalCash'", "1.5", "key \"TotalCash\", holds 1.5"},
        BadRow{"WholeReal", "'TotalCash'", "600.0", "key \"TotalCash\", holds 600.0"},
        BadRow{"AboveTheIntRange", "'TotalCash'", "99999999999", "key \"TotalCash\", holds 99999999999"},
        BadRow{"JustAboveTheIntRange", "'TotalCash'", "2147483648", "key \"TotalCash\", holds 2147483648"},
        BadRow{"JustBelowTheIntRange", "'TotalCash'", "-2147483649", "key \"TotalCash\", holds -2147483649"},
        BadRow{"Blob", "'TotalCash'", "x'00ff'", "key \"TotalCash\", holds a blob"},
        BadRow{"ControlCharactersInTheKey", "'Total' || char(10) || 'Cash'", "0.5",
               "key \"Total\\nCash\", holds 0.5"},
        BadRow{"BlobKey", "x'41'", "3", "a key that is not text, \"A\", holds 3"},
        BadRow{"TerminalEscapesInTheKey", "'Total' || char(27) || '[2J' || char(133)", "0.5",
               "key \"Total\\x1B[2J\\u0085\", holds 0.5"}),
    test::CaseNames{});

// Keys are compared as UTF-8 whatever the file's own text encoding.
TEST_F(PrefsTest, AStoreInUtf16IsReadAndWrittenLikeAnyOther) {
  for (const char* encoding : {"UTF-16le", "UTF-16be"}) {
    SCOPED_TRACE(encoding);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The encoding has to be set before the first table is created; SQLite keeps it for the life
    // of the file.
    sql(db(), std::string("PRAGMA encoding = '") + encoding +
                  "'; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                  "INSERT INTO prefs VALUES('TotalCash', 4321), ('unlock_level', 7), ('GetReward', 'true');");
    // The new key sorts between existing ones, so the snapshot below checks lookup and order
    // together.
    open()->set_int("SelectedCar", 2);
    EXPECT_EQ(open()->snapshot(), (Entries{{"GetReward", std::string("true")},
                                           {"SelectedCar", 2},
                                           {"TotalCash", 4321},
                                           {"unlock_level", 7}}));
    EXPECT_TRUE(errors_.empty()) << errors_.front();
  }
}

// A trigger's message and an integrity report are the file's own text: each stays one line, its control
// characters escaped.
TEST_F(PrefsTest, TheFilesOwnTextInAReportCannotStartALineOfItsOwn) {
  // The single quotes belong to the SQL literal; the line end and the escape byte are part of the
  // trigger's message.
  const std::string forged = "'no\n[0.000] error: forged\x1b[2J'";
  // The file's text can reach a report by two ways: when a write is refused and when the check on
  // opening fails.
  for (const bool on_open : {false, true}) {
    SCOPED_TRACE(on_open ? "integrity report" : "trigger");
    fs::remove_all(dir_);
    open()->set_int("TotalCash", 600);
    errors_.clear();
    // The null goes in while the column still allows it; rewriting the table's stored definition
    // afterwards makes that row break it.
    if (on_open) {
      // A NOT NULL column holding a null, which quick_check reports with the table's name.
      sql(db(),
          "CREATE TABLE \"t\nx\"(c); INSERT INTO \"t\nx\" VALUES(NULL); PRAGMA writable_schema = ON;"
          "UPDATE sqlite_schema SET sql = 'CREATE TABLE \"t' || char(10) || 'x\"(c NOT NULL)' "
          "WHERE type = 'table' AND name LIKE 't%x';");
    } else {
      sql(db(),
          "CREATE TRIGGER refuse BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, " + forged + "); END;");
    }
    // Serves both passes: the integrity fault is reported by the open, the trigger by the write,
    // which must update the existing TotalCash row for it to fire.
    open()->set_int("TotalCash", 100);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0].find('\n'), std::string::npos) << errors_[0];
    EXPECT_EQ(errors_[0].find('\x1b'), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find(on_open ? "t\\nx" : "no\\n[0.000] error: forged\\x1B[2J"), std::string::npos)
        << errors_[0];
  }
}

TEST_F(PrefsTest, ManyBadRowsAreReportedInAFewLines) {
  open()->set_int("sound", 1);
  // Rows bad1 to bad500 hold 1.5 to 500.5, none of them an int.
  sql(db(),
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
      "INSERT INTO prefs SELECT 'bad' || i, i + 0.5 FROM n");
  EXPECT_EQ(open()->snapshot(), (Entries{{"sound", 1}}));
  // Ten rows get a line of their own and one line sums up the other 490: 10 + 1 = 11.
  ASSERT_EQ(errors_.size(), 11u);
  EXPECT_EQ(errors_.back(),
            "Preference store " + db().string() +
                ": 490 more keys hold values that are not an int or a string; they read as absent");
}

// A power cut after save() may lose the log; the database file alone must hold every value.
TEST_F(PrefsTest, SaveLeavesEveryValueInTheDatabaseFileItself) {
  auto prefs = open();
  prefs->set_int("TotalCash", 600);
  prefs->set_int("unlock_level", 1);
  prefs->set_string("GetReward", "true");
  prefs->save();
  const fs::path copy = dir_ / "copy";
  fs::create_directories(copy);
  // Copies the database without its -wal file while the store is still open, so a value held just
  // in the log would be absent from the copy.
  fs::copy_file(db(), copy / "prefs.db");
  EXPECT_EQ(Prefs::open(copy, nullptr)->snapshot(), prefs->snapshot());
}

// A commit that reaches the log can still fail on its way into the database file. The child sets a
// size limit that lets the log be written but stops the file from growing, then lifts it and saves
// again.
TEST_F(PrefsTest, AFailedCheckpointIsReportedAndTheNextSaveMakesItUp) {
  const std::string result = in_child([this] {
    // The signal's default action would kill the child; ignored, it lets the write fail with an
    // error.
    std::signal(SIGXFSZ, SIG_IGN);
    auto prefs = open();
    // Makes the file large, so that the limit taken from its size leaves room for a log of some
    // 100,000 bytes.
    prefs->set_string("padding", std::string(400'000, 'p'));
    prefs->save();
    // The log restarts from its beginning after that full checkpoint and stays shorter than the file, so
    // only the checkpoint, which must grow the file, hits the limit.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Lowers the soft limit and keeps the hard one, so the child may raise it again later.
    const rlimit full{static_cast<rlim_t>(fs::file_size(db())), limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
    prefs->set_string("more", std::string(100'000, 'm'));
    // Still 0 here: the write itself went into the log and succeeded. save() then brings the count
    // to 1.
    const std::size_t after_write = errors_.size();
    prefs->save();
    const std::string while_full = std::to_string(after_write) + " " + std::to_string(errors_.size()) + " " +
                                   (errors_.empty() ? "" : errors_.back());
    setrlimit(RLIMIT_FSIZE, &limit);
    prefs->save();
    const fs::path copy = dir_ / "copy";
    fs::create_directories(copy);
    fs::copy_file(db(), copy / "prefs.db");
    // The count is still 1, so the second save reported nothing, and the copy made without the log
    // has all 100,000 bytes.
    return while_full + " | " + std::to_string(errors_.size()) + " " +
           std::to_string(Prefs::open(copy, nullptr)->get_string("more").size());
  });
  EXPECT_EQ(result,
            "0 1 Preference store " + db().string() +
                " cannot be written (disk I/O error: File too large); changes are kept in memory and retried "
                "with the "
                "next write | 1 100000");
}

// A browser copies the file to its own storage when it hears of a commit: it must hear of every commit,
// a batch only once it is whole, and nothing of a write kept in memory by an open batch.
TEST_F(PrefsTest, TheCommitListenerHearsEachCommitOnceItIsInTheFile) {
  auto prefs = open();
  std::vector<std::string> heard;
  // Notes the value at the moment of the call, which shows both how many commits were heard and
  // what each one held.
  prefs->set_commit_listener([&] { heard.push_back(std::to_string(prefs->get_int("TotalCash"))); });
  prefs->set_int("TotalCash", 100);
  {
    // The writes in this block commit together when the batch ends, so the listener's count stays
    // at 1 until then.
    Prefs::Batch win(*prefs);
    prefs->set_int("TotalCash", 600);
    prefs->set_int("unlock_level", 1);
    EXPECT_EQ(heard.size(), 1u);
  }
  prefs->save();
  // 100 from the first write, 600 from the end of the batch, and 600 again from save().
  EXPECT_EQ(heard, (std::vector<std::string>{"100", "600", "600"}));
}

// The parameter chooses what carries the failed values to disk: closing the store if true, the
// next write if false.
class FailedWriteTest : public PrefsTest, public testing::WithParamInterface<bool> {};

TEST_P(FailedWriteTest, IsReportedOnceKeptAndRetried) {
  const bool retried_by_closing = GetParam();
  const std::string result = in_child([this, retried_by_closing] {
    std::signal(SIGXFSZ, SIG_IGN);
    auto prefs = open();
    prefs->set_int("TotalCash", 100);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Limits files to the log's present size, so the next commit has no room to append.
    const rlimit full{static_cast<rlim_t>(fs::file_size(fs::path(db()) += "-wal")), limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
    prefs->set_int("TotalCash", 600);
    prefs->set_string("GetReward", "true");
    prefs->save();
    // Two writes and a save have failed by now, yet one report is expected, and both values must
    // still read back from memory.
    const std::string while_full = std::to_string(errors_.size()) + " " +
                                   std::to_string(prefs->get_int("TotalCash")) + " " +
                                   prefs->get_string("GetReward");
    setrlimit(RLIMIT_FSIZE, &limit);
    auto values = [](Prefs& p) {
      return std::to_string(p.get_int("TotalCash")) + " " + p.get_string("GetReward") + " " +
             std::to_string(p.get_int("unlock_level"));
    };
    std::string before_closing;
    if (!retried_by_closing) {
      // Touches another key, so the two earlier values reach the disk only if this write brings
      // them along.
      prefs->set_int("unlock_level", 1);
      // What the files hold while the store is still open: a crash now keeps exactly this.
      const fs::path copy = dir_ / "copy";
      fs::create_directories(copy);
      // Recent commits may be in the log alone, so both files are copied.
      for (const char* name : {"prefs.db", "prefs.db-wal"})
        if (fs::exists(dir_ / name)) fs::copy_file(dir_ / name, copy / name);
      before_closing = " | on disk " + values(*Prefs::open(copy, nullptr));
    }
    // The limit is lifted, so closing can write what is still pending. The reopen then reads from
    // the files, and the error count must still be 1.
    prefs.reset();
    prefs = open();
    return while_full + before_closing + " | " + std::to_string(errors_.size()) + " " + values(*prefs);
  });
  // The last number is unlock_level: 0 when closing did the retry, since that run never sets it,
  // and 1 otherwise.
  EXPECT_EQ(result, retried_by_closing ? "1 600 true | 1 600 true 0"
                                       : "1 600 true | on disk 600 true 1 | 1 600 true 1");
}

INSTANTIATE_TEST_SUITE_P(Prefs, FailedWriteTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "ByClosingTheStore" : "ByTheNextWrite";
                         });

}  // namespace
}  // namespace ps

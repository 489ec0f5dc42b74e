// Child processes that die, as if killed, just before a chosen disk write of SQLite (a write, a truncation
// or a file's removal): what a kill at each moment of an action leaves on disk.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <type_traits>

namespace ps::test {

namespace kill_switch {

inline constexpr int kKilled = 86;
inline long planned = -1;    // writes the armed child may make before it dies
inline long countdown = -1;  // negative while not armed

using Write = ssize_t (*)(int, const void*, size_t);
using PositionedWrite = ssize_t (*)(int, const void*, size_t, off_t);
using Truncate = int (*)(int, off_t);
using Unlink = int (*)(const char*);
inline Write real_write = nullptr;
inline PositionedWrite real_pwrite = nullptr;
inline PositionedWrite real_pwrite64 = nullptr;
inline Truncate real_ftruncate = nullptr;
inline Unlink real_unlink = nullptr;

inline void before_write() {
  if (countdown == 0) _exit(kKilled);
  if (countdown > 0) --countdown;
}
inline ssize_t counted_write(int fd, const void* buf, size_t n) {
  before_write();
  return real_write(fd, buf, n);
}
inline ssize_t counted_pwrite(int fd, const void* buf, size_t n, off_t at) {
  before_write();
  return real_pwrite(fd, buf, n, at);
}
inline ssize_t counted_pwrite64(int fd, const void* buf, size_t n, off_t at) {
  before_write();
  return real_pwrite64(fd, buf, n, at);
}
inline int counted_ftruncate(int fd, off_t length) {
  before_write();
  return real_ftruncate(fd, length);
}
// A journal's removal is what commits a rollback-journal transaction (the first switch to WAL is one).
inline int counted_unlink(const char* path) {
  before_write();
  return real_unlink(path);
}

// Routes the default file system layer's writes through the countdown; whichever call this build of
// SQLite uses is the one that counts.
inline void install() {
  sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
  auto route = [vfs](const char* name, auto& real, auto counted) {
    real = reinterpret_cast<std::remove_reference_t<decltype(real)>>(vfs->xGetSystemCall(vfs, name));
    if (real) vfs->xSetSystemCall(vfs, name, reinterpret_cast<sqlite3_syscall_ptr>(counted));
  };
  route("write", real_write, &counted_write);
  route("pwrite", real_pwrite, &counted_pwrite);
  route("pwrite64", real_pwrite64, &counted_pwrite64);
  route("ftruncate", real_ftruncate, &counted_ftruncate);
  route("unlink", real_unlink, &counted_unlink);
}

}  // namespace kill_switch

// Called by the body once its set-up is written: from here on, the planned write kills the child.
inline void arm_kill_switch() {
  kill_switch::countdown = kill_switch::planned;
}

// Runs `body` in a child process for n = 0, 1, 2 ...: the n-th child dies just before the n-th disk write
// after its arm_kill_switch(), and `after_kill` looks at what it left. Ends at the first child that runs to
// the end without reaching its planned write; returns how many children died.
inline int kill_at_each_write(const std::function<void()>& body, const std::function<void(int)>& after_kill) {
  for (int n = 0;; ++n) {
    const pid_t pid = fork();
    if (pid < 0) {
      ADD_FAILURE() << "fork failed";
      return n;
    }
    if (pid == 0) {
      kill_switch::install();
      kill_switch::planned = n;
      try {
        body();
      } catch (const std::exception&) {
        _exit(1);
      }
      _exit(kill_switch::countdown < 0 ? 2 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 0) return n;
    if (code != kill_switch::kKilled) {
      ADD_FAILURE() << "child " << n << " ended with " << code << " (1: a fault, 2: never armed)";
      return n;
    }
    after_kill(n);
    if (::testing::Test::HasFatalFailure()) return n;
  }
}

// What a kill at each write of `body` leaves, read by `state`, is `before` or `after`; `after` once it ends.
template <class State, class ReadState>
void expect_all_or_nothing(const std::function<void()>& body, ReadState state, const State& before,
                           const State& after) {
  const int killed = kill_at_each_write(body, [&](int n) {
    const State seen = state();
    EXPECT_TRUE(seen == before || seen == after)
        << "killed at write " << n << ": " << ::testing::PrintToString(seen);
  });
  EXPECT_EQ(state(), after);
  EXPECT_GT(killed, 0) << "no write was cut";
}

}  // namespace ps::test

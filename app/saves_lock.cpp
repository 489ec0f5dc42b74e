#include "app/saves_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace ps {

namespace {

// "PID window" or "PID headless", as the holder wrote it; {0, false} when unreadable.
std::pair<pid_t, bool> read_holder(int fd) {
  char text[64] = {};
  const ssize_t n = pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return {0, false};
  char* end = nullptr;
  const long pid = std::strtol(text, &end, 10);
  return {static_cast<pid_t>(pid > 0 ? pid : 0), std::strstr(end, "window") != nullptr};
}

}  // namespace

SavesLock::SavesLock(const std::filesystem::path& dir, bool window) {
  if (dir.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::filesystem::path file = dir / "pathsprint.lock";
  // Close-on-exec: a browser the game starts must not keep the saves locked after the game ends.
  fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) return;
  if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    const auto [pid, has_window] = read_holder(fd_);
    close(fd_);
    fd_ = -1;
    if (why != EWOULDBLOCK) return;
    const std::string who =
        pid ? " (process " + std::to_string(pid) + (has_window ? ", in a window)" : ")") : "";
    throw SavesBusy("pathsprint is already running on the saves in " + dir.string() + who +
                        "; close it first, or give this run another --data-dir",
                    pid, has_window);
  }
  const std::string me = std::to_string(getpid()) + (window ? " window\n" : " headless\n");
  // Unwritten, the lock holds all the same; only a second start's message is poorer.
  const bool noted =
      ftruncate(fd_, 0) == 0 && pwrite(fd_, me.data(), me.size(), 0) == static_cast<ssize_t>(me.size());
  (void)noted;
}

bool ask_to_come_forward(const SavesBusy& busy) {
  return busy.window && busy.holder > 0 && kill(busy.holder, SIGUSR1) == 0;
}

SavesLock::~SavesLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace ps

// One game per saves folder: a run holds a lock on its data folder, so a second start cannot play on
// saves the first will overwrite.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace ps {

// Another run holds the folder's lock; what() says so and names the folder and that run.
struct SavesBusy : std::runtime_error {
  SavesBusy(const std::string& what, pid_t holder_pid, bool holder_has_window)
      : std::runtime_error(what), holder(holder_pid), window(holder_has_window) {}
  pid_t holder;
  bool window;  // the holder is a window run, which comes forward on SIGUSR1
};

class SavesLock {
 public:
  // Locks DIR/pathsprint.lock (made with DIR when missing) until destroyed, noting this process and whether
  // it shows a window; throws SavesBusy when another run holds it. An empty DIR (saves kept in memory)
  // locks nothing, nor does a folder where no lock can be made: the saves' own checks then speak for it.
  SavesLock(const std::filesystem::path& dir, bool window);
  ~SavesLock();
  SavesLock(const SavesLock&) = delete;
  SavesLock& operator=(const SavesLock&) = delete;

 private:
  int fd_ = -1;
};

// Asks the holder, when it is a window run, to bring its window forward; false when it cannot be asked.
bool ask_to_come_forward(const SavesBusy& busy);

}  // namespace ps

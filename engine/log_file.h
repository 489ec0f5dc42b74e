// Files that take whole lines straight through to the OS: the run's log file, the analytics queue.
#pragma once

#include <sys/types.h>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/log.h"

namespace ps {

// An O_APPEND file written with one write() per record: writers sharing the file never split each other's
// lines, and once append returns the record is the kernel's, so a kill or a crash cannot lose it. Appends
// hold the file's lock shared and a cut holds it alone, so a cut never lands inside another's write.
class AppendFile {
 public:
  AppendFile() = default;
  ~AppendFile() { close(); }
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // Opens the file, creating it; returns the reason when it cannot. A FIFO is never waited on.
  // `readable` also lets the caller read and truncate through fd().
  std::string open(const std::filesystem::path& path, bool readable = false);
  // Returns the reason when the record could not be written whole.
  std::string append(std::string_view record);
  // Cuts what follows the last line end: a record torn by a crash or a full disk. Looks back at most
  // `longest` bytes from the end of the written data (a never-written tail, a hole however large, is
  // skipped); needs a `readable` file.
  struct TornTail {
    std::uintmax_t dropped = 0;
    bool no_line_end = false;  // none that near: nothing was cut
    std::string error;         // the system's reason, when the file could not be read or cut
  };
  TornTail cut_torn_tail(off_t longest);
  void close();
  bool is_open() const { return fd_ >= 0; }
  int fd() const { return fd_; }

 private:
  std::string append_locked(std::string_view record);
  TornTail cut_torn_tail_locked(off_t longest);
  int fd_ = -1;
};

// The log file of one run: a header line, then each line of the log the moment it is written. A file that
// cannot be opened or written, or is no plain file (a FIFO, a device), is reported once and the run goes on
// without it. A torn last line (a full disk, a crash) is cut at open and reported.
class LogFile {
 public:
  using Report = std::function<void(const std::string&)>;

  // One older copy is kept: a file already larger than rotate_bytes is renamed to "<name>.1" first.
  LogFile(std::filesystem::path path, std::uintmax_t rotate_bytes, std::string_view header, Report report);
  void write(const LogLine& line);
  bool is_open() const { return file_.is_open(); }

 private:
  void append(const std::string& line);

  std::filesystem::path path_;
  AppendFile file_;
  Report report_;
};

}  // namespace ps

/*
 * Appends records to a file descriptor and builds the run's log on top of that. The constructor
 * rotates, checks the file kind, opens, then writes the header. Failures come back as text, empty
 * meaning success, and a failed log write closes the file, which turns later writes into no-ops.
 */
#include "engine/log_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/irregular_file.h"

namespace ps {

std::string AppendFile::open(const std::filesystem::path& path, bool readable) {
  close();
  const int access = readable ? O_RDWR : O_WRONLY;
  // O_NONBLOCK makes a write-only open of a FIFO without a reader fail at once instead of waiting.
  fd_ = ::open(path.c_str(), access | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  return fd_ < 0 ? std::strerror(errno) : std::string();
}

std::string AppendFile::append(std::string_view record) {
  if (fd_ < 0) return "not open";
  std::size_t done = 0;
  // A short write resumes where it stopped: if 60 of 100 bytes were taken, the next call offers
  // the remaining 40.
  while (done < record.size()) {
    const ssize_t n = ::write(fd_, record.data() + done, record.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::strerror(errno);
    if (n == 0) return "nothing was written";
    done += static_cast<std::size_t>(n);
  }
  return {};
}

void AppendFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

LogFile::LogFile(std::filesystem::path path, std::uintmax_t rotate_bytes, std::string_view header,
                 Report report)
    : path_(std::move(path)), report_(std::move(report)) {
  std::error_code ec;
  // On failure file_size returns the largest uintmax_t, which passes the size test, so ec must be
  // checked too. A failed rename is ignored and logging continues in the large file.
  if (std::filesystem::file_size(path_, ec) > rotate_bytes && !ec)
    std::filesystem::rename(path_, path_.string() + ".1", ec);
  if (is_irregular_file(path_)) {
    report_("the log file " + path_.string() + " is not a regular file; this run keeps no log");
    return;
  }
  if (std::string why = file_.open(path_); !why.empty()) {
    report_("the log file " + path_.string() + " cannot be opened (" + why + "); this run keeps no log");
    return;
  }
  append(std::string(header) + "\n");
}

void LogFile::write(const LogLine& line) {
  if (file_.is_open()) append(log_line_text(line) + "\n");
}

void LogFile::append(const std::string& line) {
  const std::string why = file_.append(line);
  if (why.empty()) return;
  // Closed, so a full disk is reported once, not once a line.
  file_.close();
  // If the report leads back into write, is_open is already false, so it cannot recurse.
  report_("the log file " + path_.string() + " cannot be written (" + why +
          "); the rest of this run is not logged");
}

}  // namespace ps

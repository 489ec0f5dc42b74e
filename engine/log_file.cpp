#include "engine/log_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/irregular_file.h"

namespace ps {

namespace {

constexpr off_t kNoLineEnd = -2;

// Where the written bytes end: a tail the file was extended by but never written (a hole, as a crash of
// the file system or a truncate leaves) holds no lines. SEEK_DATA finds data at or after an offset, so
// the end is found by bisection in a few dozen calls however large the hole.
off_t end_of_data(int fd, off_t size) {
  if (size == 0 || lseek(fd, size - 1, SEEK_DATA) >= 0) return size;
  if (errno != ENXIO) return size;  // no hole support: every byte counts
  off_t with_data = 0, without = size - 1;
  while (without - with_data > 1) {
    const off_t mid = with_data + (without - with_data) / 2;
    (lseek(fd, mid, SEEK_DATA) >= 0 ? with_data : without) = mid;
  }
  return lseek(fd, with_data, SEEK_DATA) >= 0 ? without : 0;
}

// Offset just past the last newline before `end`, looking back no further than `longest`; kNoLineEnd when
// there is none that near, -1 on a read error.
off_t end_of_last_record(int fd, off_t end, off_t longest) {
  const off_t floor = std::max<off_t>(0, end - longest);
  char buf[4096];
  while (end > floor) {
    const off_t start = std::max<off_t>(floor, end - static_cast<off_t>(sizeof buf));
    const ssize_t n = pread(fd, buf, static_cast<size_t>(end - start), start);
    if (n <= 0) return -1;
    for (ssize_t i = n - 1; i >= 0; --i) {
      if (buf[i] == '\n') return start + i + 1;
    }
    end = start;
  }
  return floor == 0 ? 0 : kNoLineEnd;
}

}  // namespace

std::string AppendFile::open(const std::filesystem::path& path, bool readable) {
  close();
  const int access = readable ? O_RDWR : O_WRONLY;
  // O_NONBLOCK makes a write-only open of a FIFO without a reader fail at once instead of waiting.
  fd_ = ::open(path.c_str(), access | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  return fd_ < 0 ? std::strerror(errno) : std::string();
}

std::string AppendFile::append(std::string_view record) {
  if (fd_ < 0) return "not open";
  flock(fd_, LOCK_SH);
  const std::string why = append_locked(record);
  flock(fd_, LOCK_UN);
  return why;
}

std::string AppendFile::append_locked(std::string_view record) {
  std::size_t done = 0;
  while (done < record.size()) {
    const ssize_t n = ::write(fd_, record.data() + done, record.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::strerror(errno);
    if (n == 0) return "nothing was written";
    done += static_cast<std::size_t>(n);
  }
  return {};
}

AppendFile::TornTail AppendFile::cut_torn_tail(off_t longest) {
  // Other programs may append to the same file: their writes hold the lock shared, so none is halfway
  // (a line across a page boundary grows the file in two steps) while the tail is looked at and cut.
  flock(fd_, LOCK_EX);
  TornTail t = cut_torn_tail_locked(longest);
  flock(fd_, LOCK_UN);
  return t;
}

AppendFile::TornTail AppendFile::cut_torn_tail_locked(off_t longest) {
  TornTail t;
  const off_t size = lseek(fd_, 0, SEEK_END);
  char last = 0;
  if (size == 0 || (size > 0 && pread(fd_, &last, 1, size - 1) == 1 && last == '\n')) return t;
  const off_t keep = size < 0 ? -1 : end_of_last_record(fd_, end_of_data(fd_, size), longest);
  if (keep == -1) {
    t.error = std::strerror(errno);
  } else if (keep == kNoLineEnd) {
    t.no_line_end = true;
  } else if (keep < size && ftruncate(fd_, keep) != 0) {
    t.error = std::strerror(errno);
  } else {
    t.dropped = static_cast<std::uintmax_t>(size - keep);
  }
  return t;
}

void AppendFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

LogFile::LogFile(std::filesystem::path path, std::uintmax_t rotate_bytes, std::string_view header,
                 Report report)
    : path_(std::move(path)), report_(std::move(report)) {
  std::error_code ec;
  if (std::filesystem::file_size(path_, ec) > rotate_bytes && !ec)
    std::filesystem::rename(path_, path_.string() + ".1", ec);
  if (is_irregular_file(path_)) {
    report_("the log file " + path_.string() + " is not a regular file; this run keeps no log");
    return;
  }
  if (std::string why = file_.open(path_, true); !why.empty()) {
    report_("the log file " + path_.string() + " cannot be opened (" + why + "); this run keeps no log");
    return;
  }
  // A line torn by a full disk or a crash would run into this run's header.
  constexpr off_t kLongestLine = 64 << 10;
  const AppendFile::TornTail tail = file_.cut_torn_tail(kLongestLine);
  if (tail.dropped > 0)
    report_("the log file " + path_.string() + " ended in a torn line; its " + std::to_string(tail.dropped) +
            " bytes are cut");
  append((tail.no_line_end ? "\n" : "") + std::string(header) + "\n");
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

#include "engine/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ps {

namespace {

struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

FileText failed(FileText::Failure failure, std::string reason) {
  FileText r;
  r.failure = failure;
  r.reason = std::move(reason);
  return r;
}

}  // namespace

std::string size_text(std::uintmax_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes) + " bytes";
}

FileText read_whole_file(const std::filesystem::path& file, std::uintmax_t max_bytes) {
  // Without blocking, so a FIFO is refused below instead of waited on.
  const Descriptor d{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (d.fd < 0) return failed(FileText::Failure::Open, std::strerror(errno));
  struct stat st {};
  if (::fstat(d.fd, &st) != 0) return failed(FileText::Failure::Read, std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return failed(FileText::Failure::Read, std::strerror(EISDIR));
  if (!S_ISREG(st.st_mode)) return failed(FileText::Failure::NotAFile, "not a regular file");
  const std::string too_large = "larger than " + size_text(max_bytes);
  if (static_cast<std::uintmax_t>(st.st_size) > max_bytes)
    return failed(FileText::Failure::TooLarge, too_large);
  // Sized from the length the file has now, one byte over so the read that meets its end needs no growth:
  // a large scene is then neither copied while the text grows nor mapped anew at each growth, and the reads
  // go straight into it. The file may still change, so the reading goes on to its end.
  FileText r;
  r.text.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t length = 0;
  for (;;) {
    const ssize_t n = ::read(d.fd, r.text.data() + length, r.text.size() - length);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed(FileText::Failure::Read, std::strerror(errno));
    if (n == 0) break;
    length += static_cast<std::size_t>(n);
    if (length > max_bytes) return failed(FileText::Failure::TooLarge, too_large);
    if (length == r.text.size()) r.text.resize(std::min<std::uintmax_t>(r.text.size() * 2, max_bytes + 1));
  }
  r.text.resize(length);
  return r;
}

}  // namespace ps

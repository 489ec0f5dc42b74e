// Reading a whole file into memory, with where and why it failed when it could not be read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace ps {

struct FileText {
  enum class Failure { None, Open, Read, NotAFile, TooLarge };
  std::string text;
  Failure failure = Failure::None;
  std::string reason;  // the system's words for the failure, e.g. "No such file or directory"
  bool ok() const { return failure == Failure::None; }
};

// The most any file read whole may hold, where its kind sets no smaller limit.
constexpr std::uintmax_t kWholeFileLimit = std::uintmax_t{256} << 20;

// A directory or an unreadable file fails at Read even though it opens. A FIFO, device or socket fails at
// NotAFile ("not a regular file") without being waited on or read; a file over max_bytes at TooLarge
// ("larger than 16 MB") before anything is read, or once it has grown past them while read.
FileText read_whole_file(const std::filesystem::path& file, std::uintmax_t max_bytes = kWholeFileLimit);

// "16 MB", "64 KB" or "100 bytes", for limits in messages.
std::string size_text(std::uintmax_t bytes);

}  // namespace ps

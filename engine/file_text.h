// Reading a whole file into memory, with where and why it failed when it could not be read.
#pragma once

#include <filesystem>
#include <string>

namespace ps {

struct FileText {
  enum class Failure { None, Open, Read };
  std::string text;
  Failure failure = Failure::None;
  std::string reason;  // the system's words for the failure, e.g. "No such file or directory"
  bool ok() const { return failure == Failure::None; }
};

// A directory or an unreadable file fails at Read even though it opens.
FileText read_whole_file(const std::filesystem::path& file);

}  // namespace ps

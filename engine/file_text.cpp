#include "engine/file_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace ps {

FileText read_whole_file(const std::filesystem::path& file) {
  FileText r;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!f) {
    r.failure = FileText::Failure::Open;
    r.reason = std::strerror(errno);
    return r;
  }
  // Sized from the length the file has now, one byte over so the read that meets its end needs no growth:
  // a large scene is then neither copied while the text grows nor mapped anew at each growth, and the reads
  // go straight into it. The file may still change, so the reading goes on to its end.
  std::error_code size_unknown;
  const auto size = std::filesystem::file_size(file, size_unknown);
  r.text.resize(size_unknown ? std::size_t{1} << 14 : static_cast<std::size_t>(size) + 1);
  std::setvbuf(f.get(), nullptr, _IONBF, 0);
  std::size_t length = 0, n;
  while ((n = std::fread(r.text.data() + length, 1, r.text.size() - length, f.get())) > 0) {
    length += n;
    if (length == r.text.size()) r.text.resize(r.text.size() * 2);
  }
  r.text.resize(length);
  if (std::ferror(f.get())) {
    r.failure = FileText::Failure::Read;
    r.reason = std::strerror(errno);
    r.text.clear();
  }
  return r;
}

}  // namespace ps

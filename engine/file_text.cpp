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
  char buffer[1 << 14];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) r.text.append(buffer, n);
  if (std::ferror(f.get())) {
    r.failure = FileText::Failure::Read;
    r.reason = std::strerror(errno);
    r.text.clear();
  }
  return r;
}

}  // namespace ps

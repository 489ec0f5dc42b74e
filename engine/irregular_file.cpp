/*
 * Judges a path by its file status: a missing path gives false, a directory true.
 */
#include "engine/irregular_file.h"

#include <system_error>

namespace ps {

bool is_irregular_file(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(path, ec);
  return std::filesystem::exists(st) && !std::filesystem::is_regular_file(st);
}

}  // namespace ps

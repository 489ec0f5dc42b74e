// The plain alternative to our preference store: the whole map rewritten to a temporary file and renamed
// over the old one on every write, optionally with fsync.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ps::bench {

class FileStore {
 public:
  // `durable`: fsync the temporary file before the rename and the folder after it.
  FileStore(std::filesystem::path file, bool durable);
  void set_int(std::string_view key, int value);
  int get_int(std::string_view key) const;

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  void write_all() const;

  std::filesystem::path file_;
  bool durable_;
  std::unordered_map<std::string, int, KeyHash, std::equal_to<>> values_;
};

}  // namespace ps::bench

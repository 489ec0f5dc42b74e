/*
 * Keeps the values in a map that answers every read, and has each set_int write the whole map out
 * again before it returns. A failed system call throws from set_int, with the map already changed.
 */
#include "bench/file_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

namespace ps::bench {

namespace {
void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("file store: ") + what + " failed");
}
}  // namespace

FileStore::FileStore(std::filesystem::path file, bool durable) : file_(std::move(file)), durable_(durable) {}

void FileStore::set_int(std::string_view key, int value) {
  // The transparent hash looks the key up without building a string; only a new key allocates one.
  if (auto it = values_.find(key); it != values_.end())
    it->second = value;
  else
    values_.emplace(std::string(key), value);
  write_all();
}

int FileStore::get_int(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void FileStore::write_all() const {
  std::string text;
  for (const auto& [key, value] : values_) text += key + "=" + std::to_string(value) + "\n";
  const std::string temp = file_.string() + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  check(fd >= 0, "open");
  check(::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()), "write");
  // The data must reach the disk before the rename, or a crash could leave the final name on
  // incomplete contents.
  if (durable_) check(::fsync(fd) == 0, "fsync");
  check(::close(fd) == 0, "close");
  check(::rename(temp.c_str(), file_.c_str()) == 0, "rename");
  if (durable_) {
    // The rename changes the folder, so the folder needs its own fsync to make the new name last.
    const int dir = ::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    check(dir >= 0 && ::fsync(dir) == 0 && ::close(dir) == 0, "folder fsync");
  }
}

}  // namespace ps::bench

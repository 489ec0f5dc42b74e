#include "app/runtime/content_files.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "app/runtime/fnv1a.h"
#include "engine/file_text.h"
#include "engine/irregular_file.h"
#include "engine/scene_loader.h"
#include "engine/settings.h"
#include "game/scenes.h"

namespace ps {

ContentFiles content_files(const std::filesystem::path& dir) {
  ContentFiles files{dir / "settings.json", {}};
  for (const scenes::Scene& s : scenes::kAll) files.scenes.push_back({std::string(s.name), dir / s.file});
  return files;
}

std::string content_digest(const ContentFiles& files) {
  Fnv1a h;
  auto add = [&](const std::filesystem::path& f) {
    if (is_irregular_file(f)) throw std::runtime_error(f.string() + " is not a regular file");
    const FileText t = read_whole_file(f, f == files.settings ? Settings::kMaxFileBytes : kMaxSceneBytes);
    if (!t.ok()) throw std::runtime_error(f.string() + ": cannot be read (" + t.reason + ")");
    h.add(f.filename().string());
    h.add(t.text);
  };
  add(files.settings);
  for (const SceneFile& s : files.scenes) add(s.file);
  return h.hex();
}

namespace {

// One line per file: size, modification time in nanoseconds and path; empty when a file cannot be looked at.
std::string file_stamps(const ContentFiles& files) {
  std::string stamps;
  auto add = [&](const std::filesystem::path& f) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(f, ec);
    if (ec) return false;
    const auto time = std::filesystem::last_write_time(f, ec);
    if (ec) return false;
    // The file clock's count may be wider than any to_string takes (128 bits in libc++).
    const auto ticks = static_cast<long long>(time.time_since_epoch().count());
    stamps += std::to_string(size) + " " + std::to_string(ticks) + " " + f.string() + "\n";
    return true;
  };
  if (!add(files.settings)) return {};
  for (const SceneFile& s : files.scenes)
    if (!add(s.file)) return {};
  return stamps;
}

}  // namespace

std::string remembered_content_digest(const ContentFiles& files, const std::filesystem::path& cache_file) {
  const std::string stamps = file_stamps(files);
  // A line per content file: a larger cache is not ours, and is made again.
  const FileText cached = read_whole_file(cache_file, 64u << 10);
  // The cache is the stamps, then the digest on the last line.
  if (!stamps.empty() && cached.ok() && cached.text.size() == stamps.size() + 17 &&
      cached.text.compare(0, stamps.size(), stamps) == 0 && cached.text.back() == '\n')
    return cached.text.substr(stamps.size(), 16);
  const std::string digest = content_digest(files);
  if (stamps.empty()) return digest;
  // Written aside and renamed, so games sharing the folder never read half a file.
  std::filesystem::path temp = cache_file;
  temp += ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << stamps << digest << '\n';
    if (!out.flush()) return digest;
  }
  std::error_code ec;
  std::filesystem::rename(temp, cache_file, ec);
  return digest;
}

}  // namespace ps

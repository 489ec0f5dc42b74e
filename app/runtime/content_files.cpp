#include "app/runtime/content_files.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ps {

namespace {

constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

void mix(std::uint64_t& h, std::string_view bytes) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= kFnvPrime;
  }
}

std::string hex(std::uint64_t h) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

std::string read_all(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

ContentFiles content_files(const std::filesystem::path& dir) {
  return {
      dir / "settings.json",
      {{"Splash", dir / "splash.json"}, {"MainMenu", dir / "main_menu.json"}, {"Race", dir / "race.json"}}};
}

std::string content_digest(const ContentFiles& files) {
  std::uint64_t h = kFnvOffset;
  auto add = [&](const std::filesystem::path& f) {
    mix(h, f.filename().string());
    mix(h, read_all(f));
  };
  add(files.settings);
  for (const SceneFile& s : files.scenes) add(s.file);
  return hex(h);
}

std::string fnv1a_hex(std::string_view text) {
  std::uint64_t h = kFnvOffset;
  mix(h, text);
  return hex(h);
}

}  // namespace ps

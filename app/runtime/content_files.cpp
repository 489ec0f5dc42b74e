#include "app/runtime/content_files.h"

#include <stdexcept>

#include "app/runtime/fnv1a.h"
#include "engine/file_text.h"

namespace ps {

ContentFiles content_files(const std::filesystem::path& dir) {
  return {
      dir / "settings.json",
      {{"Splash", dir / "splash.json"}, {"MainMenu", dir / "main_menu.json"}, {"Race", dir / "race.json"}}};
}

std::string content_digest(const ContentFiles& files) {
  Fnv1a h;
  auto add = [&](const std::filesystem::path& f) {
    const FileText t = read_whole_file(f);
    if (!t.ok()) throw std::runtime_error(f.string() + ": cannot be read");
    h.add(f.filename().string());
    h.add(t.text);
  };
  add(files.settings);
  for (const SceneFile& s : files.scenes) add(s.file);
  return h.hex();
}

}  // namespace ps

#include "app/runtime/content_files.h"

#include <stdexcept>

#include "app/runtime/fnv1a.h"
#include "engine/file_text.h"
#include "engine/irregular_file.h"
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

// Writes the generated scene files into a content folder: scene_gen [DIR] (default: content).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "tools/scene_gen/scenes.h"

int main(int argc, char** argv) {
  std::filesystem::path dir = argc > 1 ? argv[1] : "content";
  try {
    // A folder that already exists is no error; a failure throws and is reported by the handler
    // below.
    std::filesystem::create_directories(dir);
    for (const auto& s : ps::gen::all_scenes()) {
      std::ofstream out(dir / s.file, std::ios::binary);
      out << s.text;
      // Also catches a file that did not open, since writing to it fails too. Scenes written
      // before the failure stay on disk.
      if (!out) {
        std::fprintf(stderr, "scene_gen: cannot write %s\n", (dir / s.file).string().c_str());
        return 1;
      }
      std::printf("wrote %s (%zu bytes)\n", (dir / s.file).string().c_str(), s.text.size());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "scene_gen: %s\n", e.what());
    return 1;
  }
  return 0;
}

// sound_gen DIR: writes the game's sounds into DIR (content/sounds), the same bytes every run.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/sound_gen/sounds.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sound_gen DIR\n");
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  for (const ps::SoundFile& f : ps::generate_sounds()) {
    std::ofstream out(dir / f.name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(f.wav.data()), static_cast<std::streamsize>(f.wav.size()));
    if (!out) {
      std::fprintf(stderr, "sound_gen: cannot write %s\n", (dir / f.name).c_str());
      return 1;
    }
  }
  return 0;
}

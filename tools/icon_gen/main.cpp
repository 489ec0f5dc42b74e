// icon_gen DIR: writes the game's icons into DIR (dist/icons) as SIZE.png, the same bytes every run.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/icon_gen/icon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: icon_gen DIR\n");
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  for (int size : ps::gen::kIconSizes) {
    const auto png = ps::gen::encode_png(ps::gen::icon_pixels(size), size, size);
    const auto file = dir / (std::to_string(size) + ".png");
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) {
      std::fprintf(stderr, "icon_gen: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}

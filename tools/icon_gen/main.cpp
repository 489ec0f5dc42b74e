// icon_gen DIR: writes the game's icons into DIR (dist/icons) as SIZE.png and full-SIZE.png, the same bytes
// every run.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/icon_gen/icon.h"

namespace {

// Reports a failure and returns false instead of throwing, so main can go on to the other sizes.
bool write_icon(const std::filesystem::path& file, int size, ps::gen::IconShape shape) {
  const auto png = ps::gen::encode_png(ps::gen::icon_pixels(size, shape), size, size);
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (out) return true;
  std::fprintf(stderr, "icon_gen: cannot write %s\n", file.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: icon_gen DIR\n");
    // Exit code 2 marks wrong usage, apart from the 1 for an icon that could not be written.
    return 2;
  }
  using ps::gen::IconShape;
  std::filesystem::path dir = argv[1];
  // Makes missing parent directories too, and accepts one that already exists.
  std::filesystem::create_directories(dir);
  bool ok = true;
  // write_icon stands before && ok so that it still runs after an earlier failure; the other way
  // round, one bad file would skip all the later ones.
  for (int size : ps::gen::kIconSizes)
    ok = write_icon(dir / (std::to_string(size) + ".png"), size, IconShape::Tile) && ok;
  for (int size : ps::gen::kPageTileSizes)
    ok = write_icon(dir / (std::to_string(size) + ".png"), size, IconShape::Tile) && ok;
  // The prefix keeps sizes 192 and 512 from overwriting the tiles just written.
  for (int size : ps::gen::kFullBleedSizes)
    ok = write_icon(dir / ("full-" + std::to_string(size) + ".png"), size, IconShape::FullBleed) && ok;
  return ok ? 0 : 1;
}

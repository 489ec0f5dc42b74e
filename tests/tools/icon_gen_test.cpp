#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/file_text.h"
#include "tools/icon_gen/icon.h"

namespace ps::gen {
namespace {

TEST(IconGen, TheCommittedIconsAreWhatTheGeneratorMakes) {
  struct Icon {
    std::string name;
    int size;
    IconShape shape;
  };
  std::vector<Icon> icons;
  for (int size : kIconSizes) icons.push_back({std::to_string(size), size, IconShape::Tile});
  for (int size : kPageTileSizes) icons.push_back({std::to_string(size), size, IconShape::Tile});
  for (int size : kFullBleedSizes)
    icons.push_back({"full-" + std::to_string(size), size, IconShape::FullBleed});
  for (const Icon& icon : icons) {
    const auto committed = std::string(PS_SOURCE_DIR) + "/dist/icons/" + icon.name + ".png";
    const auto png = encode_png(icon_pixels(icon.size, icon.shape), icon.size, icon.size);
    EXPECT_TRUE(read_whole_file(committed).text == std::string(png.begin(), png.end()))
        << committed << " is stale: run `icon_gen dist/icons`";
  }
}

TEST(IconGen, CornersAreClearAndTheMiddleOfTheTileIsOpaque) {
  const int size = 64;
  const auto px = icon_pixels(size);
  // Pixels are rows of four bytes with alpha last: (32, 8) at size 64 is pixel 544, so its alpha
  // is byte 2179.
  auto alpha = [&](int x, int y) { return px[(static_cast<std::size_t>(y) * size + x) * 4 + 3]; };
  EXPECT_EQ(alpha(0, 0), 0);
  EXPECT_EQ(alpha(size - 1, size - 1), 0);
  EXPECT_EQ(alpha(size / 2, size / 8), 255);
}

// A launcher may cut a maskable icon to any shape holding the circle of 0.4 of its size about the middle:
// every pixel is opaque, and every white (chevron) pixel lies inside that circle.
TEST(IconGen, FullBleedIsOpaqueWithTheChevronsInsideTheSafeCircle) {
  const int size = 192;
  const auto px = icon_pixels(size, IconShape::FullBleed);
  int white = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * size + x) * 4];
      ASSERT_EQ(p[3], 255) << x << "," << y;
      if (p[1] < 200) continue;  // the tile's green is at most 150
      ++white;
      const double dx = (x + 0.5) / size - 0.5, dy = (y + 0.5) / size - 0.5;
      EXPECT_LE(dx * dx + dy * dy, 0.4 * 0.4) << x << "," << y;
    }
  }
  EXPECT_GT(white, size * size / 20);
}

}  // namespace
}  // namespace ps::gen

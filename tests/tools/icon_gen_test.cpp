/*
 * Compares each committed icon byte for byte with a freshly encoded one, then samples the
 * transparency of the drawn tile.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/file_text.h"
#include "tools/icon_gen/icon.h"

namespace ps::gen {
namespace {

TEST(IconGen, TheCommittedIconsAreWhatTheGeneratorMakes) {
  for (int size : kIconSizes) {
    const auto committed = std::string(PS_SOURCE_DIR) + "/dist/icons/" + std::to_string(size) + ".png";
    const auto png = encode_png(icon_pixels(size), size, size);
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

}  // namespace
}  // namespace ps::gen

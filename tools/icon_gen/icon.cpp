/*
 * Draws the icon from formulas and packs it into PNG bytes, in two steps joined only by a pixel
 * buffer. icon_pixels tests a grid of points in each pixel with sample and turns the hit counts
 * into colour and alpha. encode_png compresses such a buffer with zlib and frames it as chunks.
 */
#include "tools/icon_gen/icon.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace ps::gen {

namespace {

// Coverage of one sample point in unit coordinates (0..1, y down): a rounded tile and two chevrons on it.
struct Shape {
  bool tile = false;
  bool chevron = false;
};

Shape sample(double x, double y, IconShape shape) {
  Shape s;
  // Dividing by the scale moves the sample point outward, which shrinks the drawing: the corner at
  // (0.12, 0.23) lies 0.466 from the middle and ends up 0.373 from it.
  if (shape == IconShape::FullBleed) {
    // Scaled about the middle so the chevrons' farthest corner stays within 0.4 of it.
    constexpr double kScale = 0.8;
    s.tile = true;
    x = (x - 0.5) / kScale + 0.5;
    y = (y - 0.5) / kScale + 0.5;
  } else {
    constexpr double kRadius = 0.2;
    // How far the point lies outside the inner square 0.2..0.8, zero within it, so only corners
    // are cut: at (0.05, 0.05) both are 0.15, and 0.045 > 0.04 leaves it off the tile.
    const double dx = std::max({kRadius - x, x - (1 - kRadius), 0.0});
    const double dy = std::max({kRadius - y, y - (1 - kRadius), 0.0});
    s.tile = dx * dx + dy * dy <= kRadius * kRadius;
  }
  // A chevron points right: |y - 0.5| + (x - tip) within one stroke width, for two tips.
  for (double tip : {0.52, 0.78}) {
    // On the middle line the 0.78 tip inks x from 0.65 to 0.78; each step away from that line
    // shifts the band left by as much.
    const double d = (tip - x) - std::abs(y - 0.5);
    if (d >= 0 && d <= 0.13 && std::abs(y - 0.5) <= 0.27) s.chevron = true;
  }
  return s;
}

// Most significant byte first, the order PNG requires.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put_chunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  // Taken after the length is written, because the checksum covers the type and data but not the
  // length.
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  put_u32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> icon_pixels(int size, IconShape shape) {
  constexpr int kSub = 4;  // samples per pixel side, for smooth edges
  std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int pxl = 0; pxl < size; ++pxl) {
      int tile = 0;
      int chevron = 0;
      for (int sy = 0; sy < kSub; ++sy) {
        for (int sx = 0; sx < kSub; ++sx) {
          Shape s = sample((pxl + (sx + 0.5) / kSub) / size, (py + (sy + 0.5) / kSub) / size, shape);
          tile += s.tile;
          chevron += s.tile && s.chevron;
        }
      }
      const double t = static_cast<double>(py) / size;  // orange at the top to red at the bottom
      // Share of the covered samples only, so a half-covered edge pixel keeps its full colour and
      // alpha alone fades it. The max avoids 0 / 0 outside the tile.
      const double white = static_cast<double>(chevron) / std::max(tile, 1);
      const double r = 250, g = 150 - 90 * t, b = 40 - 20 * t;
      std::uint8_t* p = &px[(static_cast<std::size_t>(py) * size + pxl) * 4];
      p[0] = static_cast<std::uint8_t>(std::lround(r + (255 - r) * white));
      p[1] = static_cast<std::uint8_t>(std::lround(g + (255 - g) * white));
      p[2] = static_cast<std::uint8_t>(std::lround(b + (255 - b) * white));
      p[3] = static_cast<std::uint8_t>(tile * 255 / (kSub * kSub));
    }
  }
  return px;
}

// Expects width * height * 4 bytes in rgba, since rows are cut from it without a check.
std::vector<std::uint8_t> encode_png(const std::vector<std::uint8_t>& rgba, int width, int height) {
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> raw;
  raw.reserve((row + 1) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    raw.insert(raw.end(), rgba.begin() + static_cast<std::ptrdiff_t>(row * y),
               rgba.begin() + static_cast<std::ptrdiff_t>(row * (y + 1)));
  }
  // Worst-case room; compress2 then replaces packed_size with the real length, and the resize
  // drops the rest.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
    throw std::runtime_error("cannot compress the icon");
  packed.resize(packed_size);

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> header;
  put_u32(header, static_cast<std::uint32_t>(width));
  put_u32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no filter choice, no interlace
  put_chunk(png, "IHDR", header);
  put_chunk(png, "IDAT", packed);
  put_chunk(png, "IEND", {});
  return png;
}

}  // namespace ps::gen

// contact_sheet OUT.png IN.png...: the pictures shrunk into one grid, four to a row, in the order given.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "render/png_file.h"

namespace {

constexpr int kColumns = 4;
constexpr int kCellWidth = 480;
constexpr int kGap = 8;

// Nearest-pixel shrink to a cell's width, keeping the shape.
ps::Picture shrink(const ps::Picture& in) {
  ps::Picture out;
  // A picture narrower than a cell keeps its own size, since nothing is enlarged.
  out.width = std::min(kCellWidth, in.width);
  // The division rounds down, so a 4800 x 5 strip would get height 0 without the floor of one row.
  out.height = std::max(1, in.height * out.width / in.width);
  out.rgba.resize(static_cast<std::size_t>(out.width * out.height * 4));
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      // Rounding down keeps the source inside the picture: from 1920 to 480 wide, the last x, 479,
      // reads column 1916.
      int sx = x * in.width / out.width, sy = y * in.height / out.height;
      std::copy_n(&in.rgba[static_cast<std::size_t>((sy * in.width + sx) * 4)], 4,
                  &out.rgba[static_cast<std::size_t>((y * out.width + x) * 4)]);
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  // Requiring at least one input also means the grid below is never empty.
  if (argc < 3) {
    std::fprintf(stderr, "usage: contact_sheet OUT.png IN.png...\n");
    return 2;
  }
  try {
    std::vector<ps::Picture> cells;
    // Everything is read and shrunk before layout, because the tallest result sets the height of
    // every row.
    for (int i = 2; i < argc; ++i) cells.push_back(shrink(ps::read_png(argv[i])));
    int cell_h = 0;
    for (const auto& c : cells) cell_h = std::max(cell_h, c.height);
    // Rounds up, so five pictures take (5 + 3) / 4 = 2 rows.
    int rows = (static_cast<int>(cells.size()) + kColumns - 1) / kColumns;
    // Fewer than four pictures narrow the sheet: two give 2 * 488 + 8 = 984 pixels.
    int columns = std::min(kColumns, static_cast<int>(cells.size()));
    ps::Picture sheet;
    sheet.width = columns * (kCellWidth + kGap) + kGap;
    sheet.height = rows * (cell_h + kGap) + kGap;
    sheet.rgba.assign(static_cast<std::size_t>(sheet.width * sheet.height * 4), 40);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const ps::Picture& c = cells[i];
      int x0 = kGap + static_cast<int>(i % kColumns) * (kCellWidth + kGap);
      int y0 = kGap + static_cast<int>(i / kColumns) * (cell_h + kGap);
      // Copies row by row to the cell's top left corner; a smaller picture leaves the background
      // showing to its right and below.
      for (int y = 0; y < c.height; ++y)
        std::copy_n(&c.rgba[static_cast<std::size_t>(y * c.width * 4)], c.width * 4,
                    &sheet.rgba[static_cast<std::size_t>(((y0 + y) * sheet.width + x0) * 4)]);
    }
    ps::write_png(argv[1], sheet);
  } catch (const ps::PngError& e) {
    std::fprintf(stderr, "contact_sheet: %s\n", e.what());
    return 1;
  }
  return 0;
}

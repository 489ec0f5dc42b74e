/*
 * Draws short texts with the game's bold font and judges the pictures by their size and by where
 * their ink lies, not by exact glyphs. The expected widths come from the raster's own line_width,
 * so drawing and measuring are held to agree.
 */
#include "render/font_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/file_text.h"

namespace ps::test {
namespace {

constexpr int kPx = 22;

class FontRasterTest : public testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the font is read and opened afresh every
  // time.
  FontRaster raster{read_whole_file(PS_SOURCE_DIR "/content/fonts/DejaVuSans-Bold.ttf").text};
};

// Columns [first, last] that hold any ink, within rows [top, bottom).
std::pair<int, int> ink_columns(const Picture& p, int top, int bottom) {
  // Rows without ink leave these starting values, so a blank picture 100 wide gives {100, -1}.
  // Callers recognise blank rows by last being less than first.
  int first = p.width, last = -1;
  // Ink is a nonzero alpha, the fourth byte of a pixel: in a picture 10 wide, pixel (2, 1) has it
  // at (10 + 2) * 4 + 3 = 51.
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < p.width; ++x)
      if (p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4 + 3] != 0) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return {first, last};
}

bool row_has_ink(const Picture& p, int y) {
  auto [first, last] = ink_columns(p, y, y + 1);
  return last >= first;
}

TEST_F(FontRasterTest, OneLineIsAsWideAsItsTextAndOneLineHigh) {
  const Picture one = raster.draw("Tap to continue", kPx, 0);
  EXPECT_EQ(one.width, raster.line_width("Tap to continue", kPx));
  EXPECT_GT(one.height, kPx);
  EXPECT_LT(one.height, 2 * kPx);
  // Looks at the red byte of every pixel, so clear background pixels must be white as well.
  for (std::size_t i = 0; i < one.rgba.size(); i += 4) ASSERT_EQ(one.rgba[i], 255) << "text is white";
}

// Wrapping keeps whole words on a line while they fit, breaks at newlines, centres each line (a wrapped
// line keeps its trailing space), and a word longer than the line is cut rather than lost.
TEST_F(FontRasterTest, LinesWrapAtSpacesAndNewlinesAndAreCentred) {
  const Picture one = raster.draw("Tap", kPx, 0);
  const int line = one.height;
  struct Case {
    std::string text;
    int wrap;
    int lines;
    bool centred;
  };
  // The wrap width is taken from the longer of the two expected lines, so the case holds whatever
  // the glyph widths are.
  const int widest = std::max(raster.line_width("Tap to ", kPx), raster.line_width("continue", kPx));
  // A wrap of 0 means no wrapping, and lines of 0 means the height is not checked, as for the long
  // word, where only the width and ink in every row are.
  for (const Case& c : {Case{"Tap to continue", widest + 2, 2, false}, Case{"Tap to continue", 0, 1, true},
                        Case{"Tap\nto\ncontinue", 0, 3, true}, Case{"Tap to\ncontinue", 1000, 2, true},
                        Case{"Unbreakablewordhere and more", raster.line_width("Unbreak", kPx), 0, false}}) {
    SCOPED_TRACE(c.text + " wrapped at " + std::to_string(c.wrap));
    const Picture p = raster.draw(c.text, kPx, c.wrap);
    if (c.wrap > 0) {
      EXPECT_EQ(p.width, c.wrap);
    }
    if (c.lines > 0) {
      EXPECT_EQ(p.height, c.lines * line) << "each line as high as one";
    }
    const int rows = p.height / line;
    for (int r = 0; r < rows; ++r) {
      auto [first, last] = ink_columns(p, r * line, (r + 1) * line);
      ASSERT_LE(first, last) << "line " << r << " is empty";
      if (c.centred) {
        // Compares the left and right margins: ink in columns 20 to 78 of 100 leaves 20 and 21, a
        // difference of 1.
        EXPECT_LE(std::abs(first - (p.width - 1 - last)), 3) << "line " << r << " is off centre";
      }
    }
  }
}

TEST_F(FontRasterTest, NewlinesWithoutWrapMakeThePictureAsWideAsTheWidestLine) {
  const Picture p = raster.draw("Tap\ncontinue", kPx, 0);
  EXPECT_EQ(p.width, raster.line_width("continue", kPx));
  // Three quarters down is the middle of the second of two lines, so ink there shows that the
  // second line was drawn.
  EXPECT_TRUE(row_has_ink(p, p.height * 3 / 4));
}

TEST_F(FontRasterTest, MalformedTextStillDrawsAndSpacesAloneHaveWidth) {
  // The bytes ff and fe never occur in UTF-8, and e2 82 starts a three-byte character that the end
  // of the text cuts off.
  EXPECT_GT(raster.draw("\xff\xfe broken \xe2\x82", kPx, 0).width, 0);
  EXPECT_GT(raster.draw(" ", kPx, 0).width, 0);
  EXPECT_GT(raster.draw("Tap", 240, 0).height, 240);
}

TEST(FontRasterOpen, AFileThatIsNoFontIsRefused) {
  EXPECT_THROW(FontRaster(std::string(1000, 'x')), FontError);
  EXPECT_THROW(FontRaster(std::string()), FontError);
}

}  // namespace
}  // namespace ps::test

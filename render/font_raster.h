// Text drawn with FreeType from one font file, no shaping: glyphs on the font's hinted advances (unkerned,
// as SDL_ttf set them before, so every label keeps its size), lines broken at newlines and wrapped at spaces,
// centred.
#pragma once

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "render/sprite_pictures.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_SizeRec_* FT_Size;

namespace ps {

struct FontError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class FontRaster {
 public:
  // `font_bytes` is the whole font file, kept for as long as the raster lives. Throws FontError when FreeType
  // cannot read it.
  explicit FontRaster(std::string font_bytes);
  ~FontRaster();
  FontRaster(const FontRaster&) = delete;
  FontRaster& operator=(const FontRaster&) = delete;

  // Width in pixels of `text` set on one line, newlines included as glyphs.
  int line_width(std::string_view text, int pixel_size);
  // White, alpha the glyphs' coverage. Lines break at newlines and, where wrap_width > 0, after the last
  // space that keeps a line within it (a longer word is cut); each line is centred in a picture wrap_width
  // wide (0: as wide as the widest line). Empty when the text has no width.
  Picture draw(std::string_view text, int pixel_size, int wrap_width);

 private:
  struct Glyph {
    unsigned index = 0;
    int left = 0, top = 0, width = 0, rows = 0;
    long advance = 0;  // 1/64 pixel
    std::vector<unsigned char> coverage;
  };
  struct Scale {
    FT_Size size = nullptr;
    int ascent = 0, height = 0, lineskip = 0;
    std::map<char32_t, Glyph> glyphs;
  };
  struct Placed {
    const Glyph* glyph;
    int x;  // the glyph's origin, in pixels from the line's start
  };
  // One line set from its first glyph: the pen's end and the box its bitmaps cover, with the font's
  // height always inside it.
  struct Run {
    std::vector<Placed> glyphs;
    long pen = 0;  // 1/64 pixel
    int min_x = 0, max_x = 0, min_y = 0, max_y = 0;
    // Trailing spaces count: a line of spaces still has a width.
    int width() const { return std::max(max_x, static_cast<int>((pen & -64) / 64)) - min_x; }
  };

  Scale& scale(int pixel_size);
  const Glyph& glyph(Scale& s, char32_t c);
  void extend(Scale& s, Run& r, char32_t c);
  Run set(Scale& s, std::u32string_view text);
  // How many of the first characters fit in `width` pixels.
  std::size_t fitting(Scale& s, std::u32string_view text, int width);
  std::vector<std::u32string_view> lines(Scale& s, std::u32string_view text, int wrap_width);

  std::string bytes_;
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  std::map<int, Scale> scales_;
};

}  // namespace ps

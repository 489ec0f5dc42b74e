/*
 * Draws UTF-8 text as a white picture whose alpha holds the glyph coverage. draw decodes the text,
 * measures it, breaks it into rows and sets each row glyph by glyph. Sizes and glyphs are made on
 * first use and kept, and a Run points into that store. The face has one active size at a time, so
 * scale has to be called for a size before glyphs are loaded for it.
 */
#include "render/font_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>

namespace ps {

namespace {

// 26.6 fixed point to whole pixels.
int floor_px(long v) {
  // Masking rounds down below zero as well: -1 becomes -64 and so -1 pixel, where plain division
  // would give 0.
  return static_cast<int>((v & -64) / 64);
}
int ceil_px(long v) {
  return floor_px(v + 63);
}

// Code points of UTF-8 text; a malformed sequence is one U+FFFD.
std::u32string code_points(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow, with -1 for a byte that cannot lead. E2 82 AC
    // promises two, and the bits add up to 2, 82 and then 20AC.
    const int more = b < 0x80             ? 0
                     : (b & 0xE0) == 0xC0 ? 1
                     : (b & 0xF0) == 0xE0 ? 2
                     : (b & 0xF8) == 0xF0 ? 3
                                          : -1;
    char32_t c = more == 0 ? b : more == 1 ? b & 0x1F : more == 2 ? b & 0x0F : b & 0x07;
    std::size_t j = i + 1;
    for (int k = 0; k < more && j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80; ++k, ++j)
      c = (c << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
    // Fewer bytes taken than promised means the sequence was cut short.
    const bool whole = more >= 0 && j - i == static_cast<std::size_t>(more) + 1;
    out.push_back(whole && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF) ? c : U'\uFFFD');
    // A broken sequence is skipped with the following bytes it did take, so those do not each add
    // a mark of their own.
    i = whole ? j : std::max(j, i + 1);
  }
  return out;
}

bool is_space(char32_t c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

FontRaster::FontRaster(std::string font_bytes) : bytes_(std::move(font_bytes)) {
  if (FT_Init_FreeType(&library_) != 0) throw FontError("FreeType does not start");
  // FreeType reads from this memory without copying it, so bytes_ has to stay unchanged as long as
  // the face lives.
  if (FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(bytes_.data()),
                         static_cast<FT_Long>(bytes_.size()), 0, &face_) != 0 ||
      !FT_IS_SCALABLE(face_)) {
    // The destructor does not run when a constructor throws, so both handles are released by hand.
    if (face_) FT_Done_Face(face_);
    FT_Done_FreeType(library_);
    throw FontError("not a scalable font FreeType can read");
  }
}

FontRaster::~FontRaster() {
  FT_Done_Face(face_);  // with its sizes
  FT_Done_FreeType(library_);
}

FontRaster::Scale& FontRaster::scale(int pixel_size) {
  auto [it, added] = scales_.try_emplace(pixel_size);
  Scale& s = it->second;
  if (added) {
    FT_New_Size(face_, &s.size);
    // Setting a character size changes the active size object, so the new one has to be active
    // first.
    FT_Activate_Size(s.size);
    // The size is in 64ths of a point, and a resolution of 0 means 72 dpi, which makes a point one
    // pixel.
    FT_Set_Char_Size(face_, 0, pixel_size * 64, 0, 0);
    const FT_Fixed y = face_->size->metrics.y_scale;
    s.ascent = ceil_px(FT_MulFix(face_->ascender, y));
    // The descender is negative below the baseline, so subtracting it adds its depth.
    s.height = ceil_px(FT_MulFix(face_->ascender - face_->descender, y));
    s.lineskip = ceil_px(FT_MulFix(face_->height, y));
  }
  // Needed for a stored scale too, since another size may have been active since.
  FT_Activate_Size(s.size);
  return s;
}

const FontRaster::Glyph& FontRaster::glyph(Scale& s, char32_t c) {
  // The entry exists before loading, so a glyph that fails stays blank and is not tried again.
  auto [it, added] = s.glyphs.try_emplace(c);
  Glyph& g = it->second;
  if (!added) return g;
  g.index = FT_Get_Char_Index(face_, c);
  if (FT_Load_Glyph(face_, g.index, FT_LOAD_DEFAULT) != 0 ||
      FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) != 0)
    return g;  // drawn as nothing, with no advance
  const FT_GlyphSlot slot = face_->glyph;
  const FT_Bitmap& b = slot->bitmap;
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.width = static_cast<int>(b.width);
  g.rows = g.width > 0 ? static_cast<int>(b.rows) : 0;
  g.advance = slot->advance.x;
  g.coverage.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.rows));
  // Copied row by row because the bitmap's pitch can differ from its width.
  for (int y = 0; y < g.rows; ++y)
    std::copy_n(b.buffer + static_cast<std::ptrdiff_t>(y) * b.pitch, g.width,
                g.coverage.begin() + static_cast<std::ptrdiff_t>(y) * g.width);
  return g;
}

void FontRaster::extend(Scale& s, Run& r, char32_t c) {
  const Glyph& g = glyph(s, c);
  // The pen keeps its fraction and only the position is floored: advances of 672, or 10.5 pixels,
  // put glyphs at 0, 10 and 21.
  const int x = floor_px(r.pen);
  r.glyphs.push_back({&g, x});
  r.pen += g.advance;
  r.min_x = std::min(r.min_x, x + g.left);
  r.max_x = std::max(r.max_x, x + g.left + g.width);
  r.min_y = std::min(r.min_y, s.ascent - g.top);
  r.max_y = std::max(r.max_y, s.ascent - g.top + g.rows);
}

FontRaster::Run FontRaster::set(Scale& s, std::u32string_view text) {
  Run r;
  // Starting at the full height keeps a row without descenders as tall as the others.
  r.max_y = s.height;
  for (char32_t c : text) extend(s, r, c);
  return r;
}

int FontRaster::line_width(std::string_view text, int pixel_size) {
  Scale& s = scale(pixel_size);
  return set(s, code_points(text)).width();
}

// Counts the leading characters whose run is no wider than the given width, and stops measuring
// once that width is reached.
std::size_t FontRaster::fitting(Scale& s, std::u32string_view text, int width) {
  Run r;
  r.max_y = s.height;
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    extend(s, r, text[i]);
    if (r.width() <= width) n = i + 1;
    if (r.width() >= width) break;
  }
  return n;
}

std::vector<std::u32string_view> FontRaster::lines(Scale& s, std::u32string_view text, int wrap_width) {
  std::vector<std::u32string_view> out;
  std::size_t at = 0;
  do {
    const std::size_t start = at;
    // At least one character goes on a line, or a narrow width would never get on. Without
    // wrapping the limit is 0, which count, being 1 or more, never meets.
    const std::size_t most =
        wrap_width > 0 ? std::max<std::size_t>(1, fitting(s, text.substr(at), wrap_width)) : 0;
    std::size_t end = text.size(), count = 0, after_space = 0;
    bool broken = false;
    while (at < text.size()) {
      const char32_t c = text[at++];
      ++count;
      // When wrapping, each space is noted as a place to go back to; otherwise only a newline
      // counts.
      if (wrap_width > 0 ? is_space(c) : c == '\n') {
        after_space = at;
        if (c == '\n' || c == '\r') {
          end = at - 1;
          broken = true;
          break;
        }
      }
      if (count == most) break;
    }
    if (!broken) end = at;
    // A line that stopped inside a word goes back to its last space; the word starts the next line.
    if (after_space && at < text.size()) {
      // With room for 5, "one two" is read up to the t, then goes back to 4: the row is "one " and
      // the next starts at "two". After a newline the position does not move.
      at = after_space;
      if (!broken) end = after_space;
    }
    out.push_back(text.substr(start, end - start));
  } while (at < text.size());
  return out;
}

Picture FontRaster::draw(std::string_view utf8, int pixel_size, int wrap_width) {
  Scale& s = scale(pixel_size);
  const std::u32string text = code_points(utf8);
  const Run whole = set(s, text);
  if (whole.width() <= 0) return {};
  const std::vector<std::u32string_view> rows = lines(s, text, wrap_width);
  int width = wrap_width;
  if (wrap_width <= 0) {
    // The whole run is measured as if on one line, so with several rows the widest row decides
    // instead.
    width = whole.width();
    if (rows.size() > 1) {
      width = 1;
      for (std::u32string_view row : rows) width = std::max(width, set(s, row).width());
    }
  }
  const int row_height = std::max(whole.max_y - whole.min_y, s.lineskip);
  Picture pic;
  pic.width = width;
  // The first row takes the full row height and each further one a line skip: 30 and 28 give 86
  // for three rows.
  pic.height = row_height + s.lineskip * static_cast<int>(rows.size() - 1);
  pic.rgba.assign(static_cast<std::size_t>(pic.width) * static_cast<std::size_t>(pic.height) * 4, 255);
  // Colour stays white even where alpha is 0, so smoothed edges do not darken.
  for (std::size_t i = 3; i < pic.rgba.size(); i += 4) pic.rgba[i] = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Run r = set(s, rows[i]);
    // A glyph reaching left of the origin moves the row right by that much; the rest centres the
    // row.
    const int x0 = -std::min(0, r.min_x) + std::max(0, width / 2 - r.width() / 2);
    const int y0 = -std::min(0, r.min_y) + static_cast<int>(i) * s.lineskip;
    for (const Placed& p : r.glyphs) {
      const Glyph& g = *p.glyph;
      for (int gy = 0; gy < g.rows; ++gy) {
        const int y = y0 + s.ascent - g.top + gy;
        if (y < 0 || y >= pic.height) continue;
        for (int gx = 0; gx < g.width; ++gx) {
          const int x = x0 + p.x + g.left + gx;
          // A wrap width narrower than a glyph leaves pixels outside the picture, and these are
          // dropped.
          if (x < 0 || x >= pic.width) continue;
          unsigned char& a = pic.rgba[(static_cast<std::size_t>(y) * pic.width + x) * 4 + 3];
          // Overlapping glyph edges OR their coverage, as the SDL_ttf renderer did: each label keeps its
          // pixels.
          a |= g.coverage[static_cast<std::size_t>(gy) * g.width + gx];
        }
      }
    }
  }
  return pic;
}

}  // namespace ps

// Text drawn with the bundled font into textures, cached by text and size; entries unused for a while go.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "render/font_raster.h"
#include "render/gl.h"

namespace ps {

// White text on transparent; the painter tints it.
struct TextTexture {
  GLuint texture = 0;
  int width = 0, height = 0;
};

// The picture a label's text is drawn as: wrapped at wrap_width (0: only at line breaks) where it has a
// space and does not fit on one line, else set tight on its line; a single word is never broken (the painter
// shrinks it to fit).
Picture label_picture(FontRaster& raster, const std::string& text, int pixel_size, int wrap_width);

class TextCache {
 public:
  // Throws GlError when the font cannot be opened.
  explicit TextCache(const std::filesystem::path& font_file);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Lines wrap at wrap_width pixels (0: only at line breaks), centred. Null for empty text.
  const TextTexture* get(const std::string& text, int pixel_size, int wrap_width);
  // Drops textures not used in the last few hundred frames.
  void end_frame();

 private:
  struct Entry {
    TextTexture tex;
    std::uint64_t used = 0;
  };
  FontRaster raster_;
  std::map<std::tuple<std::string, int, int>, Entry> entries_;
  std::uint64_t frame_ = 0;
};

}  // namespace ps

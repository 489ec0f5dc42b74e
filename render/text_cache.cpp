/*
 * Keeps one GL texture for each text, pixel size and wrap width asked for. A hit in get marks the
 * entry with the current frame; a miss draws the picture with the raster, uploads it and stores
 * it. end_frame moves the frame counter on and deletes what has gone unused, so a pointer from get
 * holds until then.
 */
#include "render/text_cache.h"

#include <algorithm>

#include "engine/file_text.h"
#include "render/gl_program.h"
#include "render/sprite_atlas.h"

namespace ps {

namespace {
// Compared with > in end_frame: an entry last used at frame 10 goes when the counter reaches 311.
constexpr std::uint64_t kKeepFrames = 300;
}

namespace {

FontRaster open_font(const std::filesystem::path& file) {
  // Our font is 0.7 MB; a larger file is no font the game ships.
  FileText t = read_whole_file(file, 32u << 20);
  if (t.text.empty()) throw GlError("cannot read the font " + file.string());
  try {
    return FontRaster(std::move(t.text));
  } catch (const FontError& e) {
    throw GlError("cannot open the font " + file.string() + ": " + e.what());
  }
}

}  // namespace

Picture label_picture(FontRaster& raster, const std::string& text, int pixel_size, int wrap_width) {
  pixel_size = std::clamp(pixel_size, 6, 240);
  wrap_width = std::max(0, wrap_width);
  // The searches come first, so only a text with a space and no line break is measured.
  if (wrap_width > 0 && text.find('\n') == std::string::npos &&
      (text.find(' ') == std::string::npos || raster.line_width(text, pixel_size) <= wrap_width))
    wrap_width = 0;
  return raster.draw(text, pixel_size, wrap_width);
}

TextCache::TextCache(const std::filesystem::path& font_file) : raster_(open_font(font_file)) {}

TextCache::~TextCache() {
  for (auto& [key, e] : entries_) glDeleteTextures(1, &e.tex.texture);
}

const TextTexture* TextCache::get(const std::string& text, int pixel_size, int wrap_width) {
  if (text.empty()) return nullptr;
  // The same clamps as in label_picture, made before the key, so sizes 2 and 6 share one entry.
  pixel_size = std::clamp(pixel_size, 6, 240);
  wrap_width = std::max(0, wrap_width);
  auto key = std::make_tuple(text, pixel_size, wrap_width);
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.used = frame_;
    return &it->second.tex;
  }
  const Picture pic = label_picture(raster_, text, pixel_size, wrap_width);
  if (pic.rgba.empty()) return nullptr;
  TextTexture tex{upload_rgba(pic.width, pic.height, pic.rgba.data()), pic.width, pic.height};
  // A std::map does not move its elements, so this address stays good while other texts are added.
  return &entries_.emplace(key, Entry{tex, frame_}).first->second.tex;
}

void TextCache::end_frame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.used > kKeepFrames) {
      glDeleteTextures(1, &it->second.tex.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace ps

#include "render/text_cache.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "engine/file_text.h"
#include "render/gl_program.h"
#include "render/sprite_atlas.h"

namespace ps {

namespace {
constexpr std::uint64_t kKeepFrames = 300;
}

TextCache::TextCache(std::filesystem::path font_file) : font_file_(std::move(font_file)) {
  // Read once: every size opens a face over the same bytes instead of its own copy of the file.
  font_bytes_ = read_whole_file(font_file_).text;
  if (font_bytes_.empty()) throw GlError("cannot read the font " + font_file_.string());
  if (TTF_Init() != 0) throw GlError(std::string("the font library does not start: ") + TTF_GetError());
  if (!font(32)) {
    std::string why = TTF_GetError();
    TTF_Quit();
    throw GlError("cannot open the font " + font_file_.string() + ": " + why);
  }
}

TextCache::~TextCache() {
  for (auto& [key, e] : entries_) glDeleteTextures(1, &e.tex.texture);
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
  TTF_Quit();
}

TTF_Font* TextCache::font(int pixel_size) {
  auto it = fonts_.find(pixel_size);
  if (it != fonts_.end()) return it->second;
  SDL_RWops* rw = SDL_RWFromConstMem(font_bytes_.data(), static_cast<int>(font_bytes_.size()));
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixel_size) : nullptr;
  if (!f) return nullptr;
  TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
  fonts_.emplace(pixel_size, f);
  return f;
}

const TextTexture* TextCache::get(const std::string& text, int pixel_size, int wrap_width) {
  if (text.empty()) return nullptr;
  pixel_size = std::clamp(pixel_size, 6, 240);
  wrap_width = std::max(0, wrap_width);
  auto key = std::make_tuple(text, pixel_size, wrap_width);
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.used = frame_;
    return &it->second.tex;
  }
  TTF_Font* f = font(pixel_size);
  if (!f) return nullptr;
  SDL_Color white{255, 255, 255, 255};
  // A wrapped surface is as wide as the wrap width; text that fits on its line is drawn tight, so a label
  // can sit against one side of its rectangle. A single word is never broken: it is shrunk to fit.
  int one_line = 0;
  if (wrap_width > 0 && text.find('\n') == std::string::npos &&
      (text.find(' ') == std::string::npos ||
       (TTF_SizeUTF8(f, text.c_str(), &one_line, nullptr) == 0 && one_line <= wrap_width)))
    wrap_width = 0;
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrap_width));
  if (!s) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  if (!rgba) return nullptr;
  // Rows may be padded; copy them tight for the upload.
  std::vector<unsigned char> tight(static_cast<std::size_t>(rgba->w * rgba->h * 4));
  for (int y = 0; y < rgba->h; ++y)
    std::copy_n(static_cast<unsigned char*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4,
                tight.data() + static_cast<std::ptrdiff_t>(y * rgba->w * 4));
  TextTexture tex{upload_rgba(rgba->w, rgba->h, tight.data()), rgba->w, rgba->h};
  SDL_FreeSurface(rgba);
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

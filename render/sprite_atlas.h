// Textures of the named pictures, drawn on first use and kept for the renderer's lifetime.
#pragma once

#include <map>
#include <string>

#include "render/gl.h"

namespace ps {

class SpriteAtlas {
 public:
  SpriteAtlas() = default;
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  // 0 for a name no picture has (empty included): the caller draws a flat rectangle.
  GLuint texture(const std::string& name);

 private:
  std::map<std::string, GLuint, std::less<>> textures_;
};

// A texture from RGBA rows (top first), linearly filtered, clamped.
GLuint upload_rgba(int width, int height, const unsigned char* rgba);

}  // namespace ps

/*
 * Turns a picture name into a GL texture, painting and uploading it on the first request and
 * answering later ones from a map. A GL context must be current for that, and again at
 * destruction.
 */
#include "render/sprite_atlas.h"

#include "render/sprite_pictures.h"

namespace ps {

GLuint upload_rgba(int width, int height, const unsigned char* rgba) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // GL's default minifying filter expects mipmaps; none are uploaded, so the texture would be
  // incomplete without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

SpriteAtlas::~SpriteAtlas() {
  for (auto& [name, t] : textures_)
    if (t) glDeleteTextures(1, &t);
}

GLuint SpriteAtlas::texture(const std::string& name) {
  if (name.empty()) return 0;
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  GLuint t = 0;
  // An unknown name leaves 0, which is stored as well, so painting is not tried again.
  if (auto pic = draw_picture(name)) t = upload_rgba(pic->width, pic->height, pic->rgba.data());
  textures_.emplace(name, t);
  return t;
}

}  // namespace ps

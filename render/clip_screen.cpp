/*
 * Keeps one texture in step with the clip of the first playing video player. Each update looks for
 * that player, starts afresh when the player, clip or start time differs, opens the stream on a
 * later call and uploads a frame when its index changes. The texture calls need the GL context to
 * be current.
 */
#include "render/clip_screen.h"

#include "engine/engine.h"
#include "engine/video_player.h"

namespace ps {

namespace {

const VideoPlayer* playing(const Engine& e) {
  for (const auto& o : e.objects())
    if (o->active_in_hierarchy() && !o->destroyed())
      if (const auto* p = o->get_component<VideoPlayer>(); p && p->enabled() && p->is_playing()) return p;
  return nullptr;
}

}  // namespace

ClipScreen::~ClipScreen() {
  if (texture_) glDeleteTextures(1, &texture_);
}

// The texture and its size are kept, so a next clip of the same size can reuse the storage.
void ClipScreen::forget() {
  player_ = nullptr;
  stream_.reset();
  tried_ = false;
  index_ = -1;
}

void ClipScreen::update(const Engine& e) {
  const VideoPlayer* p = playing(e);
  const double now = e.clock().time();
  if (!p) {
    forget();
    return;
  }
  // Comparing the start time catches the same clip being played again from the beginning.
  if (p != player_ || p->clip != clip_ || p->started_at() != started_) {
    forget();
    player_ = p;
    clip_ = p->clip;
    started_ = p->started_at();
    return;
  }
  if (!tried_ && open_) {
    // Set before opening, so a clip that fails is tried and reported once and not on every update.
    tried_ = true;
    std::string error;
    stream_ = open_(clip_, error);
    if (!stream_)
      std::fprintf(stderr, "pathsprint: the clip %s cannot be shown: %s\n", clip_.c_str(), error.c_str());
  }
  if (!stream_) return;
  const ClipFrame* f = stream_->frame_at(p->played_at(now));
  if (!f || f->index == index_) return;
  if (!texture_) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // A frame of the same size overwrites the pixels in place; the first frame, or another size,
  // allocates storage anew.
  if (f->width == width_ && f->height == height_) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, f->width, f->height, GL_RGBA, GL_UNSIGNED_BYTE, f->rgba.data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, f->width, f->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 f->rgba.data());
    width_ = f->width;
    height_ = f->height;
  }
  index_ = f->index;
}

std::optional<ClipScreen::Picture> ClipScreen::picture_of(const VideoPlayer& player) const {
  // Until a frame of this clip is uploaded the texture may still show the last one, so no picture
  // is given.
  if (&player != player_ || index_ < 0) return std::nullopt;
  return Picture{texture_, width_, height_, index_};
}

}  // namespace ps

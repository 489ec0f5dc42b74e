// The pictures of a playing video player's clip, in one texture that follows the game clock. The clip is
// opened only in a frame after the one that first shows its player, so that first frame never waits for a
// decoder; from then on each frame is decoded when it is due.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "render/gl.h"
#include "services/video_backend.h"

namespace ps {

class Engine;
class VideoPlayer;

class ClipScreen {
 public:
  struct Picture {
    GLuint texture;
    int width, height;
    int index;  // the clip's frame it holds
  };

  explicit ClipScreen(ClipOpener open) : open_(std::move(open)) {}
  ~ClipScreen();
  ClipScreen(const ClipScreen&) = delete;
  ClipScreen& operator=(const ClipScreen&) = delete;

  // Follows the first playing video player on an active object; lets its clip go once none plays.
  void update(const Engine& e);
  // The picture of `player` by now, when its clip has one.
  std::optional<Picture> picture_of(const VideoPlayer& player) const;
  // The clip's frame shown now; -1 for none.
  int shown() const { return index_; }

 private:
  void forget();

  ClipOpener open_;
  const VideoPlayer* player_ = nullptr;
  std::string clip_;
  double started_ = 0;
  bool tried_ = false;
  std::unique_ptr<ClipStream> stream_;
  GLuint texture_ = 0;
  int width_ = 0, height_ = 0;
  int index_ = -1;  // the frame in the texture; -1 while it holds none of this clip
};

}  // namespace ps

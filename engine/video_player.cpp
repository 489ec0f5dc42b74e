/*
 * Prepares a clip through the installed backend; with none installed, the preset error text is
 * what gets logged.
 */
#include "engine/video_player.h"

#include "engine/engine.h"

namespace ps {

void VideoPlayer::prepare() {
  std::string error = "no video decoder";
  if (backend() && backend()(clip, error)) {
    prepared_ = true;
    playing_ = play_on_prepare;
    started_ = engine().clock().time();
    return;
  }
  prepared_ = false;
  engine().log().info("video clip '" + clip + "' could not be prepared: " + error);
}

}  // namespace ps

// Video player: holds a clip, prepares it (opens it, decodes the first frames) through a backend and, once
// playing, keeps the game time it started at, for whatever shows its pictures.
#pragma once

#include <functional>
#include <string>

#include "engine/type_registry.h"

namespace ps {

class VideoPlayer : public Component {
 public:
  static constexpr std::string_view kTypeName = "VideoPlayer";
  static void reflect(TypeBuilder<VideoPlayer>& b) {
    b.field("clip", &VideoPlayer::clip)
        .field("play_on_prepare", &VideoPlayer::play_on_prepare)
        .state("prepared", &VideoPlayer::prepared_)
        .state("playing", &VideoPlayer::playing_);
  }

  // Opens a clip and decodes its first frames; false with a reason when it cannot. The app installs
  // the real decoder; without one nothing prepares.
  using Backend = std::function<bool(const std::string& clip, std::string& error)>;
  static Backend& backend() {
    static Backend b;
    return b;
  }

  std::string clip;
  bool play_on_prepare = false;

  void prepare();
  bool is_prepared() const { return prepared_; }
  bool is_playing() const { return playing_; }
  // Seconds of the clip played by game time `now`: playback follows the game clock from its start.
  double played_at(double now) const { return playing_ ? now - started_ : 0; }
  double started_at() const { return started_; }

 private:
  bool prepared_ = false;
  bool playing_ = false;
  double started_ = 0;  // game time when playing began
};

}  // namespace ps

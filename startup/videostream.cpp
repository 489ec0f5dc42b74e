#include "startup/videostream.h"

#include "engine/engine.h"

namespace ps {

void videostream::on_start() {
  engine().start_routine(*this, playvideo());
}

// Prepares and ends: playback and the display surface are the player's own configuration.
RoutineStep videostream::playvideo() {
  return [this]() -> std::optional<double> {
    videoplayer->prepare();
    return std::nullopt;
  };
}

}  // namespace ps

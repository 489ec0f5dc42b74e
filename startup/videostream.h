// The intro screen's behaviour: gets its video player's clip prepared so it is ready to play.
#pragma once

#include "engine/scheduler.h"
#include "engine/type_registry.h"
#include "engine/video_player.h"

namespace ps {

class videostream : public Component {
 public:
  static constexpr std::string_view kTypeName = "videostream";
  static void reflect(TypeBuilder<videostream>& b) { b.field("videoplayer", &videostream::videoplayer); }

  CompRef<VideoPlayer> videoplayer;

  void on_start() override;

 private:
  RoutineStep playvideo();
};

}  // namespace ps

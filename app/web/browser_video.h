// The browser's own video decoding behind the game's video service: a clip named as on the desktop
// (intro.clip) plays from its web form beside it (intro.webm, VP8, made by tools/web_clip_gen) in a video
// element of the page, and each picture shown is copied from the element.
#pragma once

#include "services/video_service.h"

namespace ps {

class BrowserVideo : public VideoService {
 public:
  // Prepared once the web form can be read; its pictures come only once it plays.
  std::optional<PreparedClip> prepare(const std::string& path, std::string& error) override;
  std::unique_ptr<ClipStream> open(const std::string& path, std::string& error) override;
};

}  // namespace ps

// Video preparation and playback with FFmpeg's demuxers and decoders, loaded as a module on the first clip
// prepared.
#pragma once

#include "services/video_service.h"

namespace ps {

class FfmpegVideo : public VideoService {
 public:
  static constexpr int kFramesToPrepare = 3;

  std::optional<PreparedClip> prepare(const std::string& path, std::string& error) override;
  std::unique_ptr<ClipStream> open(const std::string& path, std::string& error) override;
};

}  // namespace ps

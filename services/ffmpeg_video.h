// Video preparation with FFmpeg's demuxers and decoders.
#pragma once

#include "services/video_service.h"

namespace ps {

class FfmpegVideo : public VideoService {
 public:
  static constexpr int kFramesToPrepare = 3;

  FfmpegVideo();
  std::optional<PreparedClip> prepare(const std::string& path, std::string& error) override;
};

}  // namespace ps

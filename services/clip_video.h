// Video preparation and playback for clips in the game's own format (services/clip_file.h): zlib is all it
// needs, so no video library is ever loaded.
#pragma once

#include "services/video_service.h"

namespace ps {

class ClipVideo : public VideoService {
 public:
  static constexpr int kFramesToPrepare = 3;
  // A clip file larger than this is refused unread.
  static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

  std::optional<PreparedClip> prepare(const std::string& path, std::string& error) override;
  std::unique_ptr<ClipStream> open(const std::string& path, std::string& error) override;
};

}  // namespace ps

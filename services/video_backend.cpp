#include "services/video_backend.h"

#include <utility>

namespace ps {

VideoPlayer::Backend video_player_backend(VideoService& video, std::filesystem::path content_dir) {
  return [&video, dir = std::move(content_dir)](const std::string& clip, std::string& error) {
    return video.prepare((dir / clip).string(), error).has_value();
  };
}

}  // namespace ps

#include "services/video_backend.h"

#include <utility>

#include "engine/special_file.h"

namespace ps {

VideoPlayer::Backend video_player_backend(VideoService& video, std::filesystem::path content_dir) {
  return [&video, dir = std::move(content_dir)](const std::string& clip, std::string& error) {
    const std::filesystem::path file = dir / clip;
    if (is_special_file(file)) {
      error = file.string() + " is not a regular file";
      return false;
    }
    return video.prepare(file.string(), error).has_value();
  };
}

}  // namespace ps

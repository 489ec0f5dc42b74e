#include "services/video_backend.h"

#include <fstream>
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

VideoPlayer::Backend readable_clip_backend(std::filesystem::path content_dir) {
  return [dir = std::move(content_dir)](const std::string& clip, std::string& error) {
    if (std::ifstream(dir / clip, std::ios::binary)) return true;
    error = (dir / clip).string() + ": cannot be read";
    return false;
  };
}

}  // namespace ps

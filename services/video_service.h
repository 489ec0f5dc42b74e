// Video decoding: preparing a clip means opening it and decoding its first frames, ready to play.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ps {

struct PreparedClip {
  int width = 0;
  int height = 0;
  double duration = 0;  // seconds; 0 when the container does not say
  int frames_decoded = 0;
  std::vector<std::uint8_t> first_frame_rgba;  // width * height * 4 bytes
};

class VideoService {
 public:
  virtual ~VideoService() = default;
  // Empty, with the reason in `error`, when the clip is missing or cannot be decoded.
  virtual std::optional<PreparedClip> prepare(const std::string& path, std::string& error) = 0;
};

}  // namespace ps

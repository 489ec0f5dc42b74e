// Video decoding: preparing a clip (opening it and decoding its first frames, ready to play), and playing
// one: its frames in order, each decoded when the picture first needs it.
#pragma once

#include <cstdint>
#include <memory>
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

// One decoded picture of a clip, rows top first.
struct ClipFrame {
  int index = 0;  // in the clip, from 0
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

// A clip opened to be played.
class ClipStream {
 public:
  virtual ~ClipStream() = default;
  // The frame to show `seconds` into the clip: the last one that starts by then, and the clip's last frame
  // once it is over. Decodes forward only as far as that frame; asking for an earlier time keeps the frame.
  // Null when not even the first frame can be decoded.
  virtual const ClipFrame* frame_at(double seconds) = 0;
};

class VideoService {
 public:
  virtual ~VideoService() = default;
  // Empty, with the reason in `error`, when the clip is missing or cannot be decoded.
  virtual std::optional<PreparedClip> prepare(const std::string& path, std::string& error) = 0;
  // Null, with the reason in `error`, when the clip cannot be opened.
  virtual std::unique_ptr<ClipStream> open(const std::string& path, std::string& error) = 0;
};

}  // namespace ps

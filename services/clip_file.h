// The game's own clip format, read with zlib alone: one palette of up to 256 colours, and each frame the
// runs of pixels that changed since the frame before, with their palette indices, deflated frame by frame.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace ps {

struct ClipFormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Pictures to encode: `frames` of width * height * 3 bytes (RGB, rows top first), shown `fps` a second.
struct ClipPictures {
  int width = 0;
  int height = 0;
  int fps = 0;
  std::vector<std::vector<std::uint8_t>> frames;
};

inline constexpr int kClipMaxSide = 2048;
inline constexpr int kClipMaxFps = 240;

// The clip file's bytes, the same for the same pictures. Throws ClipFormatError when the pictures have more
// than 256 colours, sizes out of range or a frame of the wrong size.
std::string encode_clip(const ClipPictures& pictures);

// Reads a clip from its bytes, frame after frame. Every length is checked against the bytes there are before
// anything is read, so a damaged clip is refused with a ClipFormatError saying why, never read past its end.
class ClipFile {
 public:
  // Checks the header, the palette and that the frames fill the rest of the bytes exactly.
  explicit ClipFile(std::string bytes);

  int width() const { return width_; }
  int height() const { return height_; }
  int fps() const { return fps_; }
  int frame_count() const { return static_cast<int>(frame_ends_.size()); }
  // The index of the frame `next` decodes; frame_count() once all are decoded.
  int next_index() const { return next_; }
  double duration() const { return static_cast<double>(frame_count()) / fps_; }

  // The next frame as RGBA (width * height * 4 bytes) into `rgba`; false after the last one. Throws
  // ClipFormatError when the frame's data is damaged, leaving `rgba` as it was; the clip then has no more
  // frames.
  bool next(std::vector<std::uint8_t>& rgba);

 private:
  ClipFormatError damaged(const char* why);

  std::string bytes_;
  int width_ = 0, height_ = 0, fps_ = 0;
  std::vector<std::uint32_t> palette_;  // RGBA in memory order
  std::vector<std::size_t> frame_ends_;
  std::size_t frames_start_ = 0;
  std::vector<std::uint8_t> inflated_;
  // The picture being decoded; handed out only whole, and never again once a frame proves damaged.
  std::vector<std::uint8_t> rgba_;
  int next_ = 0;
};

}  // namespace ps

// The intro's pictures, drawn from nothing: sky, track, a runner dashing across and a bar sweeping over
// the track. Both forms of the clip are made from them.
#pragma once

#include <cstdint>
#include <vector>

namespace ps::gen {

inline constexpr int kClipWidth = 320;
inline constexpr int kClipHeight = 180;
inline constexpr int kClipFps = 25;
inline constexpr int kClipFrames = 60;

struct Rgb {
  float r, g, b;  // 0 to 1
};

// The colour at pixel (x, y) of frame `frame` (from 0 to kClipFrames - 1).
Rgb intro_pixel(int x, int y, int frame);
// Frame `frame` as 8-bit RGB, rows top first.
std::vector<std::uint8_t> intro_frame_rgb(int frame);

}  // namespace ps::gen

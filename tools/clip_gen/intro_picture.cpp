/*
 * Each pixel follows from its position and frame number alone, so frames can be drawn in any
 * order. intro_pixel lays down the background and paints the lane marks, runner and bar over it,
 * later shapes winning, and intro_frame_rgb rounds the colours to bytes.
 */
#include "tools/clip_gen/intro_picture.h"

#include <cmath>

namespace ps::gen {

Rgb intro_pixel(int x, int y, int frame) {
  float t = float(frame) / float(kClipFrames);
  float u = float(x) / kClipWidth, v = float(y) / kClipHeight;
  Rgb c = v < 0.6f ? Rgb{0.35f + 0.3f * v, 0.55f + 0.3f * v, 0.95f} : Rgb{0.3f, 0.3f, 0.34f};
  if (v > 0.6f && std::fmod(u * 8 + t * 6, 1.0f) < 0.08f) c = {0.9f, 0.9f, 0.9f};  // lane marks sliding by
  // Runs from -0.1 at frame 0 to 1.08 at frame 59, so the runner enters and leaves fully off
  // screen.
  float runner_x = -0.1f + 1.2f * t;
  if (std::fabs(u - runner_x) < 0.03f && v > 0.42f && v < 0.7f) c = {0.95f, 0.35f, 0.2f};
  float angle = t * 2 * 3.14159265f * 1.5f;
  // Height over width puts both offsets in picture widths, so the bar keeps its length while
  // turning.
  float px = u - 0.6f, py = (v - 0.3f) * kClipHeight / kClipWidth;
  float along = px * std::cos(angle) + py * std::sin(angle),
        across = -px * std::sin(angle) + py * std::cos(angle);
  if (std::fabs(across) < 0.012f && std::fabs(along) < 0.2f) c = {0.9f, 0.2f, 0.15f};
  return c;
}

std::vector<std::uint8_t> intro_frame_rgb(int frame) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(std::size_t(kClipWidth) * kClipHeight * 3);
  for (int y = 0; y < kClipHeight; ++y)
    for (int x = 0; x < kClipWidth; ++x) {
      const Rgb c = intro_pixel(x, y, frame);
      for (float channel : {c.r, c.g, c.b})
        rgb.push_back(static_cast<std::uint8_t>(std::lround(channel * 255)));
    }
  return rgb;
}

}  // namespace ps::gen

/*
 * Draws the intro animation in code and writes it as an encoded clip file. Each pixel is computed
 * from its position and frame number alone, with later shapes painted over earlier ones, so the
 * same build draws the same frames on every run. Frames are gathered in memory, encoded together
 * and then written.
 */
#include "tools/clip_gen/intro_clip.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include "services/clip_file.h"

namespace ps::gen {

namespace {

struct Rgb {
  float r, g, b;  // 0 to 1
};

// One picture of the intro: sky, track, a runner dashing across and a bar sweeping over the track.
Rgb pixel(int x, int y, int frame) {
  float t = float(frame) / float(kClipFrames);
  float u = float(x) / kClipWidth, v = float(y) / kClipHeight;
  Rgb c = v < 0.6f ? Rgb{0.35f + 0.3f * v, 0.55f + 0.3f * v, 0.95f} : Rgb{0.3f, 0.3f, 0.34f};
  // Eight marks span the width, each 8% of its spacing wide; t * 6 moves them left by six spacings
  // over the clip.
  if (v > 0.6f && std::fmod(u * 8 + t * 6, 1.0f) < 0.08f) c = {0.9f, 0.9f, 0.9f};  // lane marks sliding by
  // The runner starts out of view: at t = 0 its right edge is at -0.1 + 0.03 = -0.07.
  float runner_x = -0.1f + 1.2f * t;
  if (std::fabs(u - runner_x) < 0.03f && v > 0.42f && v < 0.7f) c = {0.95f, 0.35f, 0.2f};
  float angle = t * 2 * 3.14159265f * 1.5f;
  // Scaling by height over width puts both axes in units of the picture's width, so the bar keeps
  // its length as it turns.
  float px = u - 0.6f, py = (v - 0.3f) * kClipHeight / kClipWidth;
  float along = px * std::cos(angle) + py * std::sin(angle),
        across = -px * std::sin(angle) + py * std::cos(angle);
  if (std::fabs(across) < 0.012f && std::fabs(along) < 0.2f) c = {0.9f, 0.2f, 0.15f};
  return c;
}

}  // namespace

std::vector<std::uint8_t> intro_frame_rgb(int frame) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(std::size_t(kClipWidth) * kClipHeight * 3);
  for (int y = 0; y < kClipHeight; ++y)
    for (int x = 0; x < kClipWidth; ++x) {
      const Rgb c = pixel(x, y, frame);
      // Channels stay within 0 to 1, so the cast cannot wrap: 0.95 * 255 = 242.25 is stored as
      // 242.
      for (float channel : {c.r, c.g, c.b})
        rgb.push_back(static_cast<std::uint8_t>(std::lround(channel * 255)));
    }
  return rgb;
}

void write_intro_clip(const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary);
  if (!out) throw std::runtime_error("intro clip: cannot write " + file.string());
  ClipPictures pictures{kClipWidth, kClipHeight, kClipFps, {}};
  for (int i = 0; i < kClipFrames; ++i) pictures.frames.push_back(intro_frame_rgb(i));
  const std::string bytes = encode_clip(pictures);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the last bytes, so the check after it also catches a write that fails late,
  // such as on a full disk.
  out.close();
  if (!out) throw std::runtime_error("intro clip: cannot write " + file.string());
}

}  // namespace ps::gen

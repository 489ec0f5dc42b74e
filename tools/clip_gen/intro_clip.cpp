#include "tools/clip_gen/intro_clip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "services/clip_file.h"
#include "tools/scene_gen/ui.h"

namespace ps::gen {

namespace {

struct Rgb {
  float r, g, b;  // 0 to 1
};

Rgb mix(Rgb a, Rgb b, float k) {
  return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k};
}

// The colours the sting is drawn in; the splash's backdrop first, so the clip's edges match it.
constexpr Rgb kBackground{kPanelColour.x, kPanelColour.y, kPanelColour.z}, kGlow{0.09f, 0.12f, 0.22f},
    kStageRim{0.16f, 0.21f, 0.36f}, kGold{0.98f, 0.76f, 0.18f}, kGoldDark{0.72f, 0.48f, 0.1f},
    kSky{0.45f, 0.72f, 0.98f}, kGround{0.36f, 0.64f, 0.3f}, kRoad{0.3f, 0.3f, 0.36f}, kWhite{1, 1, 1},
    kShirt{0.95f, 0.4f, 0.18f}, kShirtBack{0.72f, 0.26f, 0.12f}, kTrousers{0.16f, 0.22f, 0.48f},
    kTrousersBack{0.1f, 0.13f, 0.3f}, kSkin{0.96f, 0.76f, 0.6f}, kStreak{0.72f, 0.88f, 1};
constexpr std::array<Rgb, 15> kKeys{kBackground, kGlow,     kStageRim,     kGold,  kGoldDark,
                                    kSky,        kGround,   kRoad,         kWhite, kShirt,
                                    kShirtBack,  kTrousers, kTrousersBack, kSkin,  kStreak};

float smooth(float edge0, float edge1, float x) {
  const float k = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return k * k * (3 - 2 * k);
}

// Rises from 0 past 1 and settles there: the badge popping in.
float pop(float k) {
  k = std::clamp(k, 0.0f, 1.0f) - 1;
  return 1 + k * k * (2.7f * k + 1.7f);
}

float fract(float x) {
  return x - std::floor(x);
}

// Distance from p to the segment a-b.
float to_segment(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float k = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - ax - dx * k, py - ay - dy * k);
}

// The runner dashing across, seen from the side facing right, hips at (x, y), `phase` into its stride,
// `size` times a runner 0.7 tall; false where it is not.
bool dasher(float u, float v, float x, float y, float size, float phase, Rgb* c) {
  if (std::fabs(u - x) > 0.5f * size || std::fabs(v - y) > 0.5f * size) return false;
  u = x + (u - x) / size;
  v = y + (v - y) / size;
  bool hit = false;
  auto limb = [&](float ax, float ay, float bx, float by, float radius, Rgb colour) {
    if (to_segment(u, v, ax, ay, bx, by) < radius) {
      *c = colour;
      hit = true;
    }
  };
  auto leg = [&](float swing, Rgb colour) {
    const float a = 0.9f * std::sin(swing), bend = 0.5f + 0.6f * std::max(0.0f, std::sin(swing + 1.6f));
    const float kx = x + 0.2f * std::sin(a), ky = y - 0.2f * std::cos(a);
    limb(x, y, kx, ky, 0.036f, colour);
    limb(kx, ky, kx + 0.2f * std::sin(a - bend), ky - 0.2f * std::cos(a - bend), 0.032f, colour);
  };
  const float sx = x + 0.08f, sy = y + 0.26f;
  auto arm = [&](float swing, Rgb colour) {
    const float a = -std::sin(swing);
    const float ex = sx + 0.14f * std::sin(a), ey = sy - 0.14f * std::cos(a);
    limb(sx, sy, ex, ey, 0.03f, colour);
    limb(ex, ey, ex + 0.13f * std::sin(a + 1.3f), ey - 0.13f * std::cos(a + 1.3f), 0.027f, colour);
  };
  leg(phase + 3.14159f, kTrousersBack);
  arm(phase, kShirtBack);
  limb(x, y, sx, sy, 0.058f, kShirt);
  leg(phase, kTrousers);
  arm(phase + 3.14159f, kShirt);
  if (std::hypot(u - sx - 0.05f, v - sy - 0.11f) < 0.068f) {
    *c = kSkin;
    hit = true;
  }
  return hit;
}

// The runner on the badge's track from behind, feet at (x, y), `s` tall.
bool back_view(float u, float v, float x, float y, float s, float phase, Rgb* c) {
  const float lx = (u - x) / s, ly = (v - y) / s;
  if (std::fabs(lx) > 0.5f || ly < -0.05f || ly > 1.1f) return false;
  const float step = 0.06f * std::sin(phase);
  bool hit = false;
  auto limb = [&](float ax, float ay, float bx, float by, float radius, Rgb colour) {
    if (to_segment(lx, ly, ax, ay, bx, by) < radius) {
      *c = colour;
      hit = true;
    }
  };
  limb(-0.09f, 0.45f, -0.1f, 0.04f + step, 0.075f, kTrousers);
  limb(0.09f, 0.45f, 0.1f, 0.04f - step, 0.075f, kTrousers);
  limb(-0.2f, 0.78f, -0.27f, 0.5f - step, 0.06f, kShirtBack);
  limb(0.2f, 0.78f, 0.27f, 0.5f + step, 0.06f, kShirtBack);
  limb(0, 0.5f, 0, 0.76f, 0.17f, kShirt);
  if (std::hypot(lx, ly - 0.98f) < 0.12f) {
    *c = kSkin;
    hit = true;
  }
  return hit;
}

// The badge's picture at (x, y) of the unit disc: sky, ground and the track running to the horizon, its
// middle marks rushing by.
Rgb badge(float x, float y, float t) {
  constexpr float kHorizon = 0.18f;
  if (y >= kHorizon) return kSky;
  const float below = kHorizon - y, half = 0.05f + 0.9f * below;
  if (std::fabs(x) > half) return kGround;
  if (std::fabs(x) > half * 0.86f) return kWhite;
  if (std::fabs(x) < half * 0.05f && fract(0.35f / below - t * 9) < 0.45f) return kWhite;
  return kRoad;
}

// One picture of the sting at (u, v), both -1..1 with v up: the badge pops in, the runner dashes across it
// trailing streaks, the track flashes as it passes, the runner lands on the track and a shine sweeps over.
Rgb sample(float u, float v, float t) {
  // Clear of the splash's title under it in a landscape window.
  constexpr float kCx = 0, kCy = 0.12f, kRadius = 0.56f;
  const float radius = kRadius * pop(t / 0.2f);
  const float d = std::hypot(u - kCx, v - kCy);
  // A round stage as wide as the clip, rimmed: the runner comes out of its edge, never out of the clip's.
  const float stage = 0.97f * std::min(1.0f, pop(t / 0.25f)), on_stage = std::hypot(u, v);
  Rgb c = on_stage < stage ? (on_stage > stage - 0.025f ? kStageRim : kGlow) : kBackground;
  if (d < radius * 1.08f) c = kGold;
  if (d < radius) c = kGoldDark;
  if (d < radius * 0.96f) {
    const float x = (u - kCx) / (radius * 0.96f), y = (v - kCy) / (radius * 0.96f);
    c = badge(x, y, t);
    if (t > 0.56f) back_view(x, y, 0, -0.72f, 0.42f * pop((t - 0.56f) / 0.1f), t * 40, &c);
    // The track flashes as the runner passes.
    const float flash = std::max(0.0f, 1 - std::fabs(t - 0.4f) / 0.06f);
    c = mix(c, kWhite, 0.55f * flash);
    const float sweep = -1.5f + 3 * smooth(0.76f, 0.94f, t);
    if (std::fabs(0.8f * x + 0.6f * y - sweep) < 0.1f) c = mix(c, kWhite, 0.45f);
  }
  const float dash = smooth(0.16f, 0.56f, t), hips = -1.9f + 3.8f * dash;
  if (dash > 0 && dash < 1 && on_stage < stage - 0.025f) {
    for (int i = 0; i < 5; ++i) {
      const float sy = -0.5f + 0.15f * float(i), length = 0.4f + 0.12f * float((i * 3) % 5);
      if (std::fabs(v - sy) < 0.014f && u < hips - 0.18f && u > hips - 0.18f - length) c = kStreak;
    }
    dasher(u, v, hips, -0.1f, 1.5f, t * 46, &c);
  }
  return c;
}

// The nearest of the sting's own colours where one is that near, else of a cube of 6 levels a channel: at
// most 15 + 216 colours, within the clip's 256.
Rgb quantized(Rgb c) {
  const auto* best = &kKeys[0];
  float best_d = 1e9f;
  for (const Rgb& k : kKeys) {
    const float d = (c.r - k.r) * (c.r - k.r) + (c.g - k.g) * (c.g - k.g) + (c.b - k.b) * (c.b - k.b);
    if (d < best_d) best_d = d, best = &k;
  }
  auto level = [](float x) { return std::round(std::clamp(x, 0.0f, 1.0f) * 5) / 5; };
  const Rgb cube{level(c.r), level(c.g), level(c.b)};
  const float cube_d =
      (c.r - cube.r) * (c.r - cube.r) + (c.g - cube.g) * (c.g - cube.g) + (c.b - cube.b) * (c.b - cube.b);
  return best_d <= cube_d ? *best : cube;
}

}  // namespace

std::vector<std::uint8_t> intro_frame_rgb(int frame) {
  const float t = float(frame) / float(kClipFrames - 1);
  std::vector<std::uint8_t> rgb;
  rgb.reserve(std::size_t(kClipWidth) * kClipHeight * 3);
  for (int y = 0; y < kClipHeight; ++y)
    for (int x = 0; x < kClipWidth; ++x) {
      // Four samples a pixel, so edges are smooth before the colours are cut down to the clip's.
      Rgb sum{0, 0, 0};
      for (float oy : {0.25f, 0.75f})
        for (float ox : {0.25f, 0.75f}) {
          const Rgb s =
              sample(2 * (float(x) + ox) / kClipWidth - 1, 1 - 2 * (float(y) + oy) / kClipHeight, t);
          sum = {sum.r + s.r / 4, sum.g + s.g / 4, sum.b + s.b / 4};
        }
      const Rgb c = quantized(sum);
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

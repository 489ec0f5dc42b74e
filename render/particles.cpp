/*
 * Works out the pieces of an effect afresh from its seed and elapsed time, keeping nothing between
 * calls. particles_at() seeds one Dice and hands it to the effect's function, which draws from it
 * piece by piece and appends to the list. The order of the draws is part of the result: adding or
 * removing one changes what comes after it.
 */
#include "render/particles.h"

#include <cmath>

namespace ps {

namespace {

// A small hash-based generator: the same seed always gives the same pieces.
class Dice {
 public:
  // The added constant gives seed 0 a non-zero state; the shifts in next() could never leave zero.
  explicit Dice(std::uint32_t seed) : s_(seed * 2654435761u + 0x9e3779b9u) {}
  float next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    // 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(s_ & 0xffffff) / static_cast<float>(0x1000000);
  }
  float range(float lo, float hi) { return lo + (hi - lo) * next(); }

 private:
  std::uint32_t s_;
};

const Vec3 kConfettiColours[] = {{0.95f, 0.25f, 0.3f}, {0.2f, 0.6f, 0.95f}, {1.0f, 0.85f, 0.2f},
                                 {0.3f, 0.85f, 0.4f},  {0.85f, 0.4f, 0.9f}, {1.0f, 0.55f, 0.15f}};

void confetti(std::vector<Particle>& out, Dice& d, float t) {
  for (int i = 0; i < 90; ++i) {
    float angle = d.range(0, 2 * kPi), speed = d.range(2.5f, 6.0f), up = d.range(7.0f, 12.0f);
    float delay = d.range(0, 0.4f);
    float age = t - delay;
    if (age < 0) continue;
    // Rises fast, then flutters down slowly with a sideways sway.
    float rise = std::min(age, 0.8f);
    float fall = std::max(0.0f, age - 0.8f);
    // With up at 10 a piece peaks near 3.6 after 0.71 s, is at 3.52 when the rise ends at 0.8 s,
    // then sinks 1.2 units a second.
    float y = up * rise - 0.5f * 14.0f * rise * rise - 1.2f * fall;
    float sway = 0.4f * std::sin(age * 5 + static_cast<float>(i));
    Vec3 dir{std::cos(angle), 0, std::sin(angle)};
    Vec3 pos = dir * (speed * std::min(age, 1.0f) * 0.8f) + Vec3{sway, y, sway * 0.5f};
    out.push_back({pos, d.range(0.12f, 0.2f), kConfettiColours[i % 6], age * d.range(200, 600)});
  }
}

void burst(std::vector<Particle>& out, Dice& d, float t, float duration) {
  // Progress from 0 to 1; an effect without a duration counts as finished. Elapsed time must not
  // be negative, as the square root of k is taken below.
  float k = duration > 0 ? std::min(t / duration, 1.0f) : 1.0f;
  for (int i = 0; i < 28; ++i) {
    Vec3 dir = normalized(Vec3{d.range(-1, 1), d.range(-0.2f, 1), d.range(-1, 1)});
    float reach = d.range(1.0f, 2.2f);
    Vec3 c = lerp(Vec3{1.0f, 0.95f, 0.5f}, Vec3{1.0f, 0.5f, 0.1f}, d.next());
    // The square root throws the pieces out fast and then slows them: a quarter of the way
    // through, they are at half their reach.
    out.push_back({dir * (reach * std::sqrt(k)), 0.25f * (1 - k) + 0.02f, c, 0});
  }
}

void sparkle(std::vector<Particle>& out, Dice& d, float t) {
  for (int i = 0; i < 18; ++i) {
    Vec3 at{d.range(-0.8f, 0.8f), d.range(0, 1.6f), d.range(-0.8f, 0.8f)};
    // Swings between 0 and 1 at each piece's own pace, so the sizes run from 0.02 to 0.12.
    float twinkle = 0.5f + 0.5f * std::sin(t * d.range(6, 12) + d.range(0, 6.28f));
    out.push_back({at + Vec3{0, t * 0.3f, 0}, 0.1f * twinkle + 0.02f, {1.0f, 0.95f, 0.6f}, t * 180});
  }
}

// A footfall's puff: soft motes kicked back and out along the ground, swelling as they rise, then gone.
void dust(std::vector<Particle>& out, Dice& d, float t, float duration) {
  float k = duration > 0 ? std::min(t / duration, 1.0f) : 1.0f;
  for (int i = 0; i < 6; ++i) {
    float angle = d.range(0, 2 * kPi), reach = d.range(0.2f, 0.6f);
    Vec3 to{std::cos(angle) * reach, d.range(0.1f, 0.4f), std::sin(angle) * reach - 0.25f};
    float grow = std::sqrt(k);
    // The last factor beats the swelling in the end and brings the size to 0 at k = 1.
    out.push_back({to * grow, d.range(0.16f, 0.28f) * (0.6f + grow) * (1 - k * k), {0.8f, 0.75f, 0.66f}, 0});
  }
}

}  // namespace

// A name that matches none of the others plays as a burst.
std::vector<Particle> particles_at(std::string_view effect, float elapsed, float duration,
                                   std::uint32_t seed) {
  std::vector<Particle> out;
  Dice d(seed);
  if (effect == "confetti")
    confetti(out, d, elapsed);
  else if (effect == "sparkle")
    sparkle(out, d, elapsed);
  else if (effect == "dust")
    dust(out, d, elapsed, duration);
  else
    burst(out, d, elapsed, duration);
  return out;
}

}  // namespace ps

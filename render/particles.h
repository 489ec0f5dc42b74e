// The pieces of a playing particle effect at a moment of its run: confetti, burst, sparkle or dust.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace ps {

struct Particle {
  Vec3 offset;  // from the effect's object, world units
  float size;
  Vec3 colour;
  float spin;  // degrees about the particle's own tilted axis
};

// Deterministic for a given seed, so the same frame always draws the same pieces.
std::vector<Particle> particles_at(std::string_view effect, float elapsed, float duration,
                                   std::uint32_t seed);

}  // namespace ps

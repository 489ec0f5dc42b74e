// The four runner characters, as the store sells them and the race drives them.
#pragma once

#include "engine/math.h"

namespace ps::gen {

struct RunnerSpec {
  const char* properties;  // the store's properties picture
  int price;
  float speed_multiplier;  // path runner pace: 10 is the path follower's own speed
  Vec3 colour;
};

// A dearer runner is faster, by enough to matter in a close race and never enough to walk it; the second
// costs more than the starting 100 cash but one win pays for it.
inline constexpr RunnerSpec kRunners[] = {
    {"props_runner_0", 0, 10, {0.95f, 0.35f, 0.2f}},
    {"props_runner_1", 400, 10.6f, {0.2f, 0.7f, 0.3f}},
    {"props_runner_2", 1200, 11.2f, {0.95f, 0.8f, 0.15f}},
    {"props_runner_3", 2500, 11.8f, {0.85f, 0.85f, 0.95f}},
};
inline constexpr int kRunnerCount = 4;

// Shirts of the opponents oppoch1..3, in the race and on the progress bar.
inline constexpr Vec3 kOpponentColours[3] = {
    {0.2f, 0.45f, 0.95f}, {0.6f, 0.25f, 0.85f}, {0.15f, 0.75f, 0.7f}};

// The best run's ghost: its shirt in the race and its marker on the progress bar.
inline constexpr Vec3 kGhostColour{0.55f, 0.9f, 1.0f};
inline constexpr float kGhostAlpha = 0.45f;

// Figure looks (the renderer's outfits): the runners wear 0..3 in store order, the rivals these on.
inline constexpr int kRivalLooks = 4;
inline constexpr int kCrowdLooks = 7;

}  // namespace ps::gen

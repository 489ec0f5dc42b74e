// The per-level table: environment set, opponents and camera values for each level index 0..50.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace ps::levels {

inline constexpr int kLastLevel = 50;
inline constexpr int kEnvironmentSets = 5;

// 1..5, or nothing when the level leaves the environment objects as the scene set them.
std::optional<int> environment_set(int level);
// k in 0..3.
int opponent_count(int level);
// Nothing means the camera keeps the value the scene gave it.
std::optional<float> camera_rotation_damping(int level);
std::optional<float> camera_height(int level);

}  // namespace ps::levels

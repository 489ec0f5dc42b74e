// Sizes of the moving obstacles, shared by the level design (where they block) and the scene (what is built).
#pragma once

namespace ps::gen {

inline constexpr float kClearance = 0.15f;  // extra room the careful player keeps from a moving part

// Sliding block: a box crossing the player's lane sideways from one side to the other.
inline constexpr float kBlockSize = 1.0f;   // width and height
inline constexpr float kBlockDepth = 0.8f;  // along the path
inline constexpr float kBlockSwing = 1.6f;  // centre travels this far either side of the lane

// Pendulum: a ball on a rod, hung over the lane, swinging across it.
inline constexpr float kPivotHeight = 4.3f;
inline constexpr float kRodLength = 3.4f;
inline constexpr float kBallRadius = 0.55f;
inline constexpr float kSwingDegrees = 28.0f;

// Spinning bar: a bar turning about the path's direction over the lane, sweeping down through it.
inline constexpr float kHubHeight = 2.4f;
inline constexpr float kBarLength = 4.4f;
inline constexpr float kBarThickness = 0.4f;

}  // namespace ps::gen

// The intro clip: a short procedurally drawn logo sting in the game's own format (services/clip_file.h),
// which the game plays with no video library. It is square on the splash's own dark blue, so its edges meet
// the bars a landscape or portrait window leaves beside it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace ps::gen {

inline constexpr int kClipWidth = 288;
inline constexpr int kClipHeight = 288;
inline constexpr int kClipFps = 25;
inline constexpr int kClipFrames = 60;

// Frame `frame` (from 0 to kClipFrames - 1) as drawn, 8-bit RGB, rows top first.
std::vector<std::uint8_t> intro_frame_rgb(int frame);

// Writes the clip, the same bytes every time. Throws std::runtime_error.
void write_intro_clip(const std::filesystem::path& file);

}  // namespace ps::gen

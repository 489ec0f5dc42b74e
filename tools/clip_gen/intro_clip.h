// The intro clip: a short procedurally drawn video, encoded so the game's video decoder can prepare it.
#pragma once

#include <filesystem>

namespace ps::gen {

inline constexpr int kClipWidth = 320;
inline constexpr int kClipHeight = 180;
inline constexpr int kClipFps = 25;
inline constexpr int kClipFrames = 60;

// Writes the clip, the same bytes every time: MPEG-4 video in an MP4 file, or for a FILE ending in .webm VP8
// in WebM (the form a browser decodes itself). Throws std::runtime_error.
void write_intro_clip(const std::filesystem::path& file);

}  // namespace ps::gen

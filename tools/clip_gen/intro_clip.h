// The intro clip in the game's own format (services/clip_file.h), which the game plays with no video library.
#pragma once

#include <filesystem>

namespace ps::gen {

// Writes the clip, the same bytes every time. Throws std::runtime_error.
void write_intro_clip(const std::filesystem::path& file);

}  // namespace ps::gen

// The intro clip's web form: VP8 in WebM, which a browser decodes itself; encoded with FFmpeg, so only this
// tool needs it.
#pragma once

#include <filesystem>

namespace ps::gen {

// Writes the web form, the same bytes every time. Throws std::runtime_error.
void write_web_clip(const std::filesystem::path& file);

}  // namespace ps::gen

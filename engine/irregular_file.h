// Files the game opens must be plain files: a FIFO blocks the open for ever and a device reads without end.
#pragma once

#include <filesystem>

namespace ps {

// True when PATH exists (links followed) and is not a regular file.
bool is_irregular_file(const std::filesystem::path& path);

}  // namespace ps

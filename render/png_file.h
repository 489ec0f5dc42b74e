// PNG files of RGBA pixels (rows top first): screenshots out, and back in for checks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "render/sprite_pictures.h"

namespace ps {

struct PngError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws PngError naming the file when it cannot be written.
void write_png(const std::filesystem::path& file, const Picture& picture);
Picture read_png(const std::filesystem::path& file);

}  // namespace ps

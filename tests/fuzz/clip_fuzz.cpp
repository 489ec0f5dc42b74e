// The clip reader: any bytes are a clip whose every frame decodes to a whole picture, or a ClipFormatError,
// and a damaged frame ends the clip.
#include <string>
#include <vector>

#include "services/clip_file.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> rgba;
  try {
    ps::ClipFile clip(std::string(ps::fuzz::as_text(data, size)));
    const std::size_t pixels =
        static_cast<std::size_t>(clip.width()) * static_cast<std::size_t>(clip.height());
    try {
      while (clip.next(rgba)) {
        if (rgba.size() != pixels * 4) ps::fuzz::finding("a frame of the wrong size decodes");
        for (std::size_t i = 3; i < rgba.size(); i += 4)
          if (rgba[i] != 255) ps::fuzz::finding("a pixel that is not opaque decodes");
      }
    } catch (const ps::ClipFormatError&) {
      if (clip.next(rgba)) ps::fuzz::finding("a frame decodes after a damaged one");
    }
  } catch (const ps::ClipFormatError&) {
  }
  return 0;
}

#include "tools/clip_gen/intro_clip.h"

#include <fstream>
#include <stdexcept>

#include "services/clip_file.h"
#include "tools/clip_gen/intro_picture.h"

namespace ps::gen {

void write_intro_clip(const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary);
  if (!out) throw std::runtime_error("intro clip: cannot write " + file.string());
  ClipPictures pictures{kClipWidth, kClipHeight, kClipFps, {}};
  for (int i = 0; i < kClipFrames; ++i) pictures.frames.push_back(intro_frame_rgb(i));
  const std::string bytes = encode_clip(pictures);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("intro clip: cannot write " + file.string());
}

}  // namespace ps::gen

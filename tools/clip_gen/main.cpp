// Writes the intro clip in the game's own format: clip_gen [FILE] (default: content/intro.clip).
#include <cstdio>
#include <exception>

#include "tools/clip_gen/intro_clip.h"

int main(int argc, char** argv) {
  const char* file = argc > 1 ? argv[1] : "content/intro.clip";
  try {
    ps::gen::write_intro_clip(file);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "clip_gen: %s\n", e.what());
    return 1;
  }
  std::printf("wrote %s\n", file);
  return 0;
}

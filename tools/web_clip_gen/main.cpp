// Writes the intro clip's web form: web_clip_gen [FILE] (default: content/intro.webm).
#include <cstdio>
#include <exception>

#include "tools/web_clip_gen/web_clip.h"

int main(int argc, char** argv) {
  const char* file = argc > 1 ? argv[1] : "content/intro.webm";
  try {
    ps::gen::write_web_clip(file);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "web_clip_gen: %s\n", e.what());
    return 1;
  }
  std::printf("wrote %s\n", file);
  return 0;
}

// Preloaded into the window program: after every buffer swap, appends "wall_s <s> cpu_s <s>" to the file
// PS_SWAP_OUT names (monotonic wall time, CPU time of every thread so far), so the bench can find the
// frames that took longest after the splash.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::FILE* out() {
  static std::FILE* f = [] {
    const char* name = std::getenv("PS_SWAP_OUT");
    std::FILE* file = name ? std::fopen(name, "w") : nullptr;
    if (file) std::setvbuf(file, nullptr, _IOLBF, 0);
    return file;
  }();
  return f;
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(void* window) {
  static const auto real = reinterpret_cast<void (*)(void*)>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  real(window);
  if (std::FILE* f = out())
    std::fprintf(f, "wall_s %.6f cpu_s %.6f\n", seconds(CLOCK_MONOTONIC), seconds(CLOCK_PROCESS_CPUTIME_ID));
}

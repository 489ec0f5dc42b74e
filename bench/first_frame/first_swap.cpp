// Preloaded into a GL program by bench/first_frame.sh: as its first buffer swap returns (SDL's or GLX's),
// appends "wall_s <s> cpu_s <s>" to the file PS_FIRST_FRAME_OUT names (the wall time since PS_EXEC_AT, a
// CLOCK_REALTIME reading taken just before the exec; the CPU time of every thread so far) and ends the
// process, so every program is measured the same way from outside.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void first_frame_shown() {
  const double wall = seconds(CLOCK_REALTIME), cpu = seconds(CLOCK_PROCESS_CPUTIME_ID);
  const char* at = std::getenv("PS_EXEC_AT");
  const char* out = std::getenv("PS_FIRST_FRAME_OUT");
  if (at && out)
    if (std::FILE* f = std::fopen(out, "a")) {
      std::fprintf(f, "wall_s %.4f cpu_s %.4f\n", wall - std::strtod(at, nullptr), cpu);
      std::fclose(f);
    }
  _exit(0);
}

template <typename F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(void* window) {
  static const auto real = next<void (*)(void*)>("SDL_GL_SwapWindow");
  real(window);
  first_frame_shown();
}

extern "C" void glXSwapBuffers(void* display, unsigned long drawable) {
  static const auto real = next<void (*)(void*, unsigned long)>("glXSwapBuffers");
  real(display, drawable);
  first_frame_shown();
}

// The frame cost of drawing a ghost: the race frame drawn with the ghost shown and hidden, alternately, on
// Mesa's software renderer in a private X server (or the display given), CPU of every thread per frame.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "app/bot/autoplay.h"
#include "app/bot/race_driver.h"
#include "bench/bench_env.h"
#include "bench/child_process.h"
#include "bench/race_content.h"
#include "engine/game_object.h"
#include "render/gl.h"
#include "render/renderer.h"
#include "rival/rival_run.h"

namespace ps::bench {
namespace {

double process_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A display: the one set, or a private Xvfb started through the tests' own script (left running until the
// process ends, as the GL driver stays loaded). Empty with the reason when there is none.
std::string use_display() {
  if (std::getenv("DISPLAY")) return {};
  const std::filesystem::path state = env().scratch / "ghost_draw_x";
  run_child("/bin/bash", {(env().source_dir / "tests/render/xvfb.sh").string(), "start", state.string()});
  std::ifstream in(state / "display");
  std::string display;
  if (!(in >> display)) return "no display and no Xvfb";
  setenv("DISPLAY", display.c_str(), 1);
  return {};
}

std::string open_window(int w, int h) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return SDL_GetError();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow("ghost bench", 0, 0, w, h, SDL_WINDOW_OPENGL);
  if (!window || !SDL_GL_CreateContext(window)) return SDL_GetError();
  return {};
}

// Level 0 raced once by the bot, so its ghost is saved, then again until 3 s in: the ghost runs with the
// player, both in view.
void BM_GhostDraw(benchmark::State& state) {
  if (std::string why = use_display(); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  if (std::string why = open_window(1280, 720); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  auto rt = race_runtime(state, "ghost_draw", 0);
  if (!rt) return;
  Autoplay bot(*rt);
  std::FILE* quiet = std::fopen("/dev/null", "w");
  RaceDriver driver(*rt, bot, {0, 0}, false, quiet);
  Engine& e = rt->engine();
  GameObject* ghost = nullptr;
  for (int frames = 0; frames < 60 * 120 && !rt->finished(); ++frames) {
    rt->step();
    const RivalRun* run = e.find_object_of_type<RivalRun>();
    ghost = e.find("ghost");
    if (run && run->step() > 180 && ghost && ghost->active_self()) break;
    ghost = nullptr;
  }
  if (!ghost) {
    std::fclose(quiet);
    state.SkipWithError("no ghost in the second race");
    return;
  }
  Renderer renderer(content_dir() / kFontFile);
  const Viewport view(1280, 720);
  auto frame = [&](bool shown) {
    ghost->set_active(shown);
    renderer.draw(e, rt->services().screen(), view);
    glFinish();
  };
  frame(true);  // programs and meshes made before any timing
  frame(false);
  double with = 0, without = 0;
  int frames = 0;
  for (auto _ : state) {
    for (int i = 0; i < 40; ++i, ++frames) {
      const bool first_with = i % 2 == 0;
      for (bool shown : {first_with, !first_with}) {
        const double start = process_cpu_seconds();
        frame(shown);
        (shown ? with : without) += process_cpu_seconds() - start;
      }
    }
  }
  std::fclose(quiet);
  state.counters["with_ghost"] = with / frames;
  state.counters["without_ghost"] = without / frames;
  state.counters["ghost"] = (with - without) / frames;
}
BENCHMARK(BM_GhostDraw)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ps::bench

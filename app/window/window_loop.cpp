/*
 * Runs the game in a desktop window, from reading its settings to the exit code. The settings are
 * read and the window opened first, and a failure of either returns before the loop. `run_window`
 * then builds the front, the frame core over it, and the links for desktop actions and fullscreen.
 * Each pass of the loop handles the waiting events, refreshes the core and sleeps off what the
 * frame cap leaves. `ws` is shared throughout: it gathers size and fullscreen changes and goes
 * back to the settings file.
 */
#include "app/window/window_loop.h"

#include <SDL2/SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "app/front/frame_core.h"
#include "app/front/gl_front.h"
#include "app/front/gl_window.h"
#include "app/front/window_input.h"
#include "app/runtime/runtime.h"
#include "app/runtime/since_exec.h"
#include "app/runtime/window_settings.h"
#include "app/window/come_forward.h"
#include "app/window/desktop_actions.h"
#include "app/window/startup_message.h"
#include "engine/settings.h"
#include "render/gl_program.h"
#include "render/multisample.h"
#include "render/png_file.h"
#include "render/sdl_sound_output.h"
#include "tools/icon_gen/icon.h"

namespace ps {

namespace {

void set_icon(SDL_Window* w) {
  constexpr int kSize = 64;
  std::vector<std::uint8_t> px = gen::icon_pixels(kSize);
  // The surface borrows `px` instead of copying it, so the vector must outlive the surface. SDL
  // keeps its own copy of the icon, so both can go afterwards.
  if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), kSize, kSize, 32, kSize * 4,
                                                             SDL_PIXELFORMAT_RGBA32)) {
    SDL_SetWindowIcon(w, icon);
    SDL_FreeSurface(icon);
  }
}

bool open_window(GlWindow& w, const WindowSettings& ws) {
  if (!open_gl_window(w, ws.width, ws.height, ws.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0))
    return false;
  set_icon(w.window);
  // The swap interval belongs to the current GL context, so this has to come after the window is
  // open.
  SDL_GL_SetSwapInterval(ws.vsync ? 1 : 0);
  return true;
}

// Frames per second of the display the window is on; 60 where the display does not say.
double display_rate(SDL_Window* w) {
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(w);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60;
}

// The window probes its pads with the sound, after the first frame: both can take longer than a frame.
class WindowFront : public GlFront {
 public:
  using GlFront::GlFront;
  void open_sound() override {
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    GlFront::open_sound();
  }

 protected:
  std::unique_ptr<SoundOutput> sound_output() override {
    return std::make_unique<SdlSoundOutput>(rt_.options().content_dir / "sounds");
  }
};

// Frames drawn per second of wall time, for PATHSPRINT_WINDOW_STATS.
class FrameStats {
 public:
  void frame(double now) {
    if (start_ < 0) {
      start_ = now;
      std::fprintf(stderr, "window: first frame %.2f s after exec\n", seconds_since_exec());
    }
    ++frames_;
    // A rate is stored once at least a second has passed: 30 frames over 1.2 s give 25 fps. A
    // shorter stretch at the end of the run is left out.
    if (now - start_ >= 1.0) {
      rates_.push_back(static_cast<double>(frames_) / (now - start_));
      start_ = now;
      frames_ = 0;
    }
  }
  void print() const {
    if (rates_.empty()) return;
    std::vector<double> sorted = rates_;
    std::sort(sorted.begin(), sorted.end());
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    // With an even number of rates the median is the upper of the middle two: of four, the third
    // lowest. Linux gives `ru_maxrss` in kilobytes, hence the division by 1024.
    std::fprintf(stderr, "window: median %.1f fps over %zu s (min %.1f, max %.1f), peak memory %.1f MB\n",
                 sorted[sorted.size() / 2], sorted.size(), sorted.front(), sorted.back(),
                 static_cast<double>(ru.ru_maxrss) / 1024.0);
  }

 private:
  double start_ = -1;
  int frames_ = 0;
  std::vector<double> rates_;
};

void remember(const std::filesystem::path& file, const WindowSettings& ws) {
  if (file.empty()) return;
  if (std::string error = write_window_settings(file, ws); !error.empty())
    std::fprintf(stderr, "pathsprint: window settings not kept: %s\n", error.c_str());
}

}  // namespace

int run_window(Runtime& rt, const WindowOptions& options) {
  WindowSettings ws;
  try {
    ws = read_window_settings(options.settings_file);
  } catch (const SettingsError& e) {
    return report_startup_failure(e.what());
  }
  bool stats_wanted = std::getenv("PATHSPRINT_WINDOW_STATS") != nullptr;

  GlWindow w;
  // A size given for this run replaces the saved one in `ws`, so later writes of the settings file
  // carry it as well.
  if (options.size) std::tie(ws.width, ws.height) = *options.size;
  if (!open_window(w, ws)) {
    return report_startup_failure(std::string("cannot open an OpenGL ES 3.0 window: ") + SDL_GetError());
  }
  // Unset, the cap is the display's rate: without a working vsync nothing else would hold the loop back.
  const double cap = ws.frame_cap ? *ws.frame_cap : display_rate(w.window);
  bool closed = false;
  try {
    WindowFront front(rt, w.window, ws.multisample.value_or(automatic_samples()));
    // Draws the scene afresh and reads the pixels back from that drawing. The result is empty on
    // success and the error text on failure; the timed screenshot and the runtime's screenshot
    // handler both use it.
    auto snapshot = [&](const std::filesystem::path& file, bool curtain) -> std::optional<std::string> {
      const Viewport v = front.viewport();
      front.draw(v, false);
      if (curtain) front.draw_curtain(v);
      try {
        write_png(file, front.renderer().read_pixels(v));
      } catch (const PngError& e) {
        return e.what();
      }
      return std::nullopt;
    };
    FrameOptions fo;
    fo.scripted = options.scripted;
    fo.refresh_period = 1.0 / display_rate(w.window);
    if (options.screenshot_after)
      fo.after_step = [&] {
        if (rt.engine().clock().real_time() < *options.screenshot_after) return;
        auto error = snapshot(options.screenshot_file, false);
        // A file that cannot be written is a bad argument, like a script's `screenshot`.
        rt.finish(error ? 2 : 0, error.value_or(""));
      };
    fo.report = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    FrameCore core(rt, front, std::move(fo));
    DesktopActions desktop(rt, [&core](const std::string& text) { core.notice(text); });
    // The desktop fullscreen flag is made of more than one bit, so the test is for any of them,
    // not for equality.
    auto is_fullscreen = [&w] { return (SDL_GetWindowFlags(w.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
    // F11 and the options card alike; the window remembers it in its settings file.
    auto set_fullscreen = [&](bool on) {
      ws.fullscreen = on;
      SDL_SetWindowFullscreen(w.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
      remember(options.settings_file, ws);
    };
    ScreenLink screen(rt.engine().device(), is_fullscreen, set_fullscreen);
    FrameStats stats;
    rt.set_screenshot_handler(snapshot);
    core.start();

    while (!rt.finished() && !closed) {
      come_forward_when_asked(w.window);
      SDL_Event ev;
      // In the background nothing moves: sleep until the window comes back.
      bool got = core.frozen() ? SDL_WaitEventTimeout(&ev, 250) != 0 : SDL_PollEvent(&ev) != 0;
      while (got) {
        if (ev.type == SDL_QUIT) closed = true;
        if (ev.type == SDL_WINDOWEVENT) core.window_event(ev.window);
        // A size change in fullscreen is not recorded, so `ws` keeps the windowed size for the
        // next start.
        if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
            !(SDL_GetWindowFlags(w.window) & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
          ws.width = ev.window.data1;
          ws.height = ev.window.data2;
        }
        // The key that switches fullscreen is not passed on as game input. Other events are,
        // window events included, although the core has had those above.
        if (toggles_fullscreen(ev)) {
          set_fullscreen(!is_fullscreen());
        } else {
          core.input(ev);
        }
        // Only the first read of a pass may wait, up to 250 ms when frozen; the rest of the queue
        // is drained without waiting.
        got = SDL_PollEvent(&ev) != 0;
      }
      const double t = front.now();
      const Refresh r = core.refresh();
      // A frozen pass skips the frame count and the cap's sleep, since the wait for events already
      // paces it.
      if (r.frozen) continue;
      if (stats_wanted && r.drew) stats.frame(front.now());
      // A cap of zero means no sleep. At a cap of 60, a pass that took 10 ms has about 6.67 ms to
      // spare and sleeps 6, as the cast drops the fraction; a spare of 1 ms or less is not slept.
      if (cap > 0) {
        double spare = 1.0 / cap - (front.now() - t);
        if (spare > 0.001) SDL_Delay(static_cast<Uint32>(spare * 1000));
      }
    }
    if (stats_wanted) stats.print();
    core.end();
    // Resizing changes only `ws`, so without this write a new size would reach the file only
    // through a fullscreen switch.
    remember(options.settings_file, ws);
  } catch (const GlError& e) {
    return report_startup_failure(e.what());
  }
  if (!rt.finish_message().empty()) std::fprintf(stderr, "pathsprint: %s\n", rt.finish_message().c_str());
  // Closing the window in the middle of a run counts as success; once the run has finished, its
  // own exit code stands even if the window was closed in the same pass.
  return closed && !rt.finished() ? 0 : rt.exit_code();
}

}  // namespace ps

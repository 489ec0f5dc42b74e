#include "app/window/window_loop.h"

#include <SDL2/SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <vector>

#include "app/front/gl_window.h"
#include "app/front/window_input.h"
#include "app/front/window_lifecycle.h"
#include "app/runtime/runtime.h"
#include "app/runtime/since_exec.h"
#include "app/runtime/window_settings.h"
#include "app/window/desktop_actions.h"
#include "engine/settings.h"
#include "render/gl_program.h"
#include "render/multisample.h"
#include "render/png_file.h"
#include "render/renderer.h"
#include "render/sound_player.h"
#include "services/video_backend.h"
#include "tools/icon_gen/icon.h"

namespace ps {

namespace {

constexpr double kFrame = 1.0 / 60.0;
// After a stall (a debugger, a dragged window) catch up at most this much instead of racing.
constexpr double kMaxCatchUp = 0.25;
constexpr double kNoticeSeconds = 2.5;

void set_icon(SDL_Window* w) {
  constexpr int kSize = 64;
  std::vector<std::uint8_t> px = gen::icon_pixels(kSize);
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

void save_prefs(Runtime& rt) {
  try {
    rt.engine().prefs().save();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pathsprint: saving preferences: %s\n", e.what());
  }
}

// Frames drawn per second of wall time, for PATHSPRINT_WINDOW_STATS.
class FrameStats {
 public:
  void frame(double now) {
    if (start_ < 0) {
      start_ = now;
      std::fprintf(stderr, "window: first frame %.2f s after exec\n", seconds_since_exec());
    }
    ++frames_;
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
    std::fprintf(stderr, "pathsprint: %s\n", e.what());
    return 2;
  }
  bool stats_wanted = std::getenv("PATHSPRINT_WINDOW_STATS") != nullptr;

  GlWindow w;
  if (options.size) std::tie(ws.width, ws.height) = *options.size;
  if (!open_window(w, ws)) {
    std::fprintf(stderr, "pathsprint: cannot open an OpenGL ES 3.0 window: %s\n", SDL_GetError());
    return 2;
  }
  // Unset, the cap is the display's rate: without a working vsync nothing else would hold the loop back.
  const double cap = ws.frame_cap ? *ws.frame_cap : display_rate(w.window);
  Viewport v = drawable(w.window);
  bool closed = false;
  bool exposed = true;  // the window's pixels must be drawn anew, not kept from the last frame
  try {
    Renderer renderer(rt.options().content_dir / kFontFile,
                      clip_opener(rt.services().video(), rt.options().content_dir),
                      ws.multisample.value_or(automatic_samples()));
    // Opened once the first frame shows: probing audio devices and pads can take longer than the frame.
    std::optional<SoundPlayer> sound;
    WindowInput input(rt);
    DesktopActions desktop(rt, [&](const std::string& text) {
      renderer.show_notice(text, rt.engine().clock().real_time() + kNoticeSeconds);
    });
    FrameStats stats;
    auto snapshot = [&](const std::filesystem::path& file, bool curtain) -> std::optional<std::string> {
      renderer.draw(rt.engine(), rt.services().screen(), v);
      if (curtain) renderer.draw_curtain(kCurtainText, v);
      try {
        write_png(file, renderer.read_pixels(v));
      } catch (const PngError& e) {
        return e.what();
      }
      return std::nullopt;
    };
    rt.set_screenshot_handler(snapshot);
    if (rt.engine().scene_index() < 0) rt.boot();

    WindowLifecycle lifecycle(options.scripted);
    bool frozen = false;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    auto now = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
    double last = now(), accumulator = 0;
    while (!rt.finished() && !closed) {
      SDL_Event ev;
      // In the background nothing moves: sleep until the window comes back.
      bool got = frozen ? SDL_WaitEventTimeout(&ev, 250) != 0 : SDL_PollEvent(&ev) != 0;
      while (got) {
        if (ev.type == SDL_QUIT) closed = true;
        if (ev.type == SDL_WINDOWEVENT && ev.window.event != SDL_WINDOWEVENT_MOVED) exposed = true;
        // Going to the background saves the preferences, as a phone app must before it may be killed.
        if (ev.type == SDL_WINDOWEVENT && lifecycle.handle(ev.window)) save_prefs(rt);
        if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
            !(SDL_GetWindowFlags(w.window) & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
          ws.width = ev.window.data1;
          ws.height = ev.window.data2;
        }
        if (toggles_fullscreen(ev)) {
          ws.fullscreen = !(SDL_GetWindowFlags(w.window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
          SDL_SetWindowFullscreen(w.window, ws.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
          remember(options.settings_file, ws);
        } else if (!lifecycle.curtain_takes(ev) && !lifecycle.frozen()) {
          SDL_Point size{};
          SDL_GetWindowSize(w.window, &size.x, &size.y);
          input.handle(ev, size, v);
        }
        got = SDL_PollEvent(&ev) != 0;
      }
      frozen = lifecycle.frozen();
      double t = now();
      double elapsed = std::min(t - last, kMaxCatchUp);
      last = t;
      if (frozen) {
        if (sound) sound->sync(rt.engine(), true);
        if (lifecycle.awaiting_tap()) {
          v = drawable(w.window);
          renderer.draw(rt.engine(), rt.services().screen(), v);
          renderer.draw_curtain(kCurtainText, v);
          SDL_GL_SwapWindow(w.window);
        }
        continue;
      }
      accumulator += elapsed;
      while (accumulator >= kFrame && !rt.finished()) {
        rt.step();
        accumulator -= kFrame;
        if (options.screenshot_after && rt.engine().clock().real_time() >= *options.screenshot_after) {
          auto error = snapshot(options.screenshot_file, false);
          // A file that cannot be written is a bad argument, like a script's `screenshot`.
          rt.finish(error ? 2 : 0, error.value_or(""));
        }
      }
      v = drawable(w.window);
      input.frame(v);
      // A frame like the last one is not drawn again: a still menu costs next to nothing.
      bool drew = exposed;
      if (exposed)
        renderer.draw(rt.engine(), rt.services().screen(), v);
      else
        drew = renderer.draw_if_changed(rt.engine(), rt.services().screen(), v);
      exposed = false;
      if (drew) SDL_GL_SwapWindow(w.window);
      if (stats_wanted && drew) stats.frame(now());
      if (drew && !sound) {
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        sound.emplace(rt.options().content_dir / "sounds");
      }
      // As phone ad kits do, a full-screen ad silences the game until it closes.
      if (sound) sound->sync(rt.engine(), !rt.services().screen().full_screen.empty());
      if (cap > 0) {
        double spare = 1.0 / cap - (now() - t);
        if (spare > 0.001) SDL_Delay(static_cast<Uint32>(spare * 1000));
      }
    }
    if (stats_wanted) stats.print();
    save_prefs(rt);
    remember(options.settings_file, ws);
  } catch (const GlError& e) {
    std::fprintf(stderr, "pathsprint: %s\n", e.what());
    return 2;
  }
  if (!rt.finish_message().empty()) std::fprintf(stderr, "pathsprint: %s\n", rt.finish_message().c_str());
  return closed && !rt.finished() ? 0 : rt.exit_code();
}

}  // namespace ps

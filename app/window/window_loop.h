// The desktop window: opens it and runs the runtime's fixed frames under rendering and input until the end.
#pragma once

#include <filesystem>
#include <optional>
#include <utility>

namespace ps {

class Runtime;

struct WindowOptions {
  // --screenshot-after S FILE: write the frame shown after S seconds of real time as PNG, then quit.
  std::optional<double> screenshot_after;
  std::filesystem::path screenshot_file;
  // A scripted run never freezes when the window goes to the background.
  bool scripted = false;
  // --window-size: this run's first size, over the remembered one.
  std::optional<std::pair<int, int>> size;
  // The player's window settings (window_settings.h), written back when fullscreen is toggled and at the
  // end; empty: the defaults, not kept.
  std::filesystem::path settings_file;
};

// Boots the runtime (a no-op when the command line already did), calls runtime.step() once per fixed frame
// (accumulator, render at display rate), feeds pointer, key and ad close input through
// runtime.pointer()/key()/close_ad(), installs runtime.set_screenshot_handler(), and returns
// runtime.exit_code() once runtime.finished() or the window closes (0 for a closed window); 2 when the
// window settings file is malformed. F11 and Alt+Enter toggle fullscreen. A frame that would look like the
// last one is not drawn again.
int run_window(Runtime& runtime, const WindowOptions& options);

}  // namespace ps

// The desktop window: opens it and runs the runtime's fixed frames under rendering and input until the end.
#pragma once

#include <filesystem>
#include <optional>

namespace ps {

class Runtime;

struct WindowOptions {
  // --screenshot-after S FILE: write the frame shown after S seconds of real time as PNG, then quit.
  std::optional<double> screenshot_after;
  std::filesystem::path screenshot_file;
  // A scripted run never freezes when the window goes to the background.
  bool scripted = false;
  int width = 1280, height = 720;
};

// Boots the runtime (a no-op when the command line already did), calls runtime.step() once per fixed frame
// (accumulator, render at display rate), feeds pointer, key and ad close input through
// runtime.pointer()/key()/close_ad(), installs runtime.set_screenshot_handler(), and returns
// runtime.exit_code() once runtime.finished() or the window closes (0 for a closed window). Settings read:
// "window.vsync" (default true) and "window.frame_cap" (frames per second, 0 = none; default the display's
// rate). A frame that would look like the last one is not drawn again.
int run_window(Runtime& runtime, const WindowOptions& options);

}  // namespace ps

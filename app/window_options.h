// What the command line asks of a window run; the headless program passes it on without opening one.
#pragma once

#include <filesystem>
#include <optional>
#include <utility>

namespace ps {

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

}  // namespace ps

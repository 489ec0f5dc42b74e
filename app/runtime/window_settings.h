// The player's own window settings, read from and remembered in a file of the per-user config folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace ps {

struct WindowSettings {
  bool vsync = true;
  std::optional<double> frame_cap;  // frames per second; 0: none; unset: the display's rate
  bool fullscreen = false;
  int width = 1280;  // the windowed size, kept while fullscreen
  int height = 720;
  // Samples per pixel of the 3D scene; 0 or 1: none; unset: 4 on a graphics card, none on a software
  // rasterizer, where 4 samples cost about three times the frame.
  std::optional<int> multisample;
};

// The keys are "window.vsync", "window.frame_cap", "window.fullscreen", "window.width", "window.height",
// "window.multisample". No file, or an empty path: the defaults. A cap or sample count left unset stays
// unset when written back. Throws
// SettingsError "FILE:LINE: ..." for a malformed file or a value of the wrong type or out of range.
WindowSettings read_window_settings(const std::filesystem::path& file);

// Through a temporary file and a rename, so the file holds the old or the new settings whatever happens;
// the folder is made when missing. Returns what went wrong, or an empty text.
std::string write_window_settings(const std::filesystem::path& file, const WindowSettings& s);

}  // namespace ps

/*
 * Reads the player's window settings over the built-in defaults and writes them back as JSON. Each
 * value read is checked for type or range, and a bad one throws, while a failed write comes back
 * as text for the caller to show.
 */
#include "app/runtime/window_settings.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/settings.h"

namespace ps {

namespace {

// The kind is checked first because get() gives text: without the check, any value other than
// "true" would quietly count as false.
bool flag(const Settings& s, const char* key, bool fallback) {
  if (!s.has(key)) return fallback;
  if (s.kind(key) != Settings::Kind::Bool)
    throw SettingsError(s.where(key) + ": " + key + " must be true or false");
  return *s.get(key) == "true";
}

double ranged(const Settings& s, const char* key, double fallback, double lo, double hi, bool whole) {
  const double v = s.number(key, fallback);
  // Written as a negated range test so that NaN fails too. The range comes before the cast, which
  // keeps the conversion to long long defined. For a whole number, 1280.5 casts to 1280, differs,
  // and is refused.
  if (!(v >= lo && v <= hi) || (whole && v != static_cast<double>(static_cast<long long>(v))))
    throw SettingsError(s.where(key) + ": " + key + " must be " + (whole ? "a whole number " : "a number ") +
                        std::to_string(static_cast<long long>(lo)) + ".." +
                        std::to_string(static_cast<long long>(hi)));
  return v;
}

}  // namespace

WindowSettings read_window_settings(const std::filesystem::path& file) {
  WindowSettings w;
  std::error_code ec;
  if (file.empty() || !std::filesystem::exists(file, ec)) return w;
  const Settings s = Settings::load(file);
  w.vsync = flag(s, "window.vsync", w.vsync);
  w.fullscreen = flag(s, "window.fullscreen", w.fullscreen);
  // The has() test keeps an absent cap unset, which differs from 0; the fallback passed here is
  // therefore not used.
  if (s.has("window.frame_cap")) w.frame_cap = ranged(s, "window.frame_cap", 0, 0, 1000, false);
  w.width = static_cast<int>(ranged(s, "window.width", w.width, 320, 8192, true));
  w.height = static_cast<int>(ranged(s, "window.height", w.height, 240, 8192, true));
  if (s.has("window.multisample"))
    w.multisample = static_cast<int>(ranged(s, "window.multisample", 0, 0, 16, true));
  return w;
}

std::string write_window_settings(const std::filesystem::path& file, const WindowSettings& s) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return file.parent_path().string() + ": " + ec.message();
  std::ostringstream text;
  text << "{\n  \"window\": {\n    \"vsync\": " << (s.vsync ? "true" : "false");
  if (s.frame_cap) text << ",\n    \"frame_cap\": " << *s.frame_cap;
  text << ",\n    \"fullscreen\": " << (s.fullscreen ? "true" : "false") << ",\n    \"width\": " << s.width
       << ",\n    \"height\": " << s.height;
  if (s.multisample) text << ",\n    \"multisample\": " << *s.multisample;
  text << "\n  }\n}\n";
  // The temporary file sits beside the real one, so the rename stays within one folder.
  std::filesystem::path temp = file;
  temp += ".new";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << text.str();
    // Closing flushes the buffer, so a write that fails only then, as on a full disk, is caught by
    // the test below before the old file is replaced.
    out.close();
    if (!out) return temp.string() + ": cannot be written";
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) return file.string() + ": " + ec.message();
  return {};
}

}  // namespace ps

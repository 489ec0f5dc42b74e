/*
 * Derives the content folder and the window program from the running executable's directory,
 * trying the installed layout before files beside the binary.
 */
#include "app/runtime/install_paths.h"

#include <system_error>

#ifndef PS_CONTENT_FROM_BIN
#define PS_CONTENT_FROM_BIN "../share/pathsprint/content"
#endif
#ifndef PS_WINDOW_FROM_BIN
#define PS_WINDOW_FROM_BIN "../libexec/pathsprint/pathsprint-window"
#endif

namespace ps {

std::filesystem::path executable_dir() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // On failure the empty result makes the paths built from it relative to the working directory.
  return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path default_content_dir(const std::filesystem::path& bin_dir) {
  // With the default define, /usr/bin gives /usr/share/pathsprint/content.
  const std::filesystem::path installed = (bin_dir / PS_CONTENT_FROM_BIN).lexically_normal();
  const std::filesystem::path staged = bin_dir / "content";
  std::error_code ec;
  if (std::filesystem::is_regular_file(installed / "settings.json", ec)) return installed;
  if (std::filesystem::is_regular_file(staged / "settings.json", ec)) return staged;
  // Neither folder has a settings.json, so the returned path may not exist and the caller has to
  // cope with that.
  return installed;
}

std::filesystem::path window_program(const std::filesystem::path& bin_dir) {
  const std::filesystem::path installed = (bin_dir / PS_WINDOW_FROM_BIN).lexically_normal();
  std::error_code ec;
  // The fallback beside the binary is returned without checking that it exists.
  return std::filesystem::is_regular_file(installed, ec) ? installed : bin_dir / "pathsprint-window";
}

}  // namespace ps

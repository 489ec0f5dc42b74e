// Where the game finds its content and its window program: beside the binary in the build tree, or where
// they are installed.
#pragma once

#include <filesystem>

namespace ps {

// The folder holding the running binary; empty when the system cannot tell.
std::filesystem::path executable_dir();

// The first of BIN/CONTENT_FROM_BIN and BIN/content that holds settings.json, where BIN is the binary's
// folder; the installed place when neither does, so the error names where the content was looked for.
std::filesystem::path default_content_dir(const std::filesystem::path& bin_dir);

// The window program: BIN/WINDOW_FROM_BIN when installed, else BIN/pathsprint-window (the build tree).
std::filesystem::path window_program(const std::filesystem::path& bin_dir);

}  // namespace ps

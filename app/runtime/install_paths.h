// Where the game finds its content: beside the binary in the build tree, or in the installed data folder.
#pragma once

#include <filesystem>

namespace ps {

// The folder holding the running binary; empty when the system cannot tell.
std::filesystem::path executable_dir();

// The first of BIN/CONTENT_FROM_BIN and BIN/content that holds settings.json, where BIN is the binary's
// folder; the installed place when neither does, so the error names where the content was looked for.
std::filesystem::path default_content_dir(const std::filesystem::path& bin_dir);

}  // namespace ps

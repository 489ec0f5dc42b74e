// The manual page and the bash completion of pathsprint, written from the option table that --help reads.
#pragma once

#include <string>

namespace ps {

// pathsprint.6 in man(7) markup; `examples_dir` is where the example scripts are installed.
std::string man_page(const std::string& version, const std::string& examples_dir);

// A bash-completion script for pathsprint (sourced by bash-completion, which provides _init_completion).
std::string bash_completion();

}  // namespace ps

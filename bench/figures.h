// The figures a measuring script prints ("name value name value ..." on one line, or "skip <reason>").
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace ps::bench {

// One run's figures by name, or the reason it was skipped.
struct Measured {
  std::map<std::string, double> figures;
  std::string skipped;
};

// Reads the script's output file; a first word other than `first_figure` is the reason it was skipped (a
// negative value is a figure the program does not report, and is left out).
Measured read_figures(const std::filesystem::path& file, const std::string& first_figure);

}  // namespace ps::bench

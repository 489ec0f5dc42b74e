// The options pathsprint takes and its exit statuses: one table for the parser, --help, the manual page
// and the shell completion.
#pragma once

#include <string>
#include <vector>

namespace ps {

// What follows an option on the command line, so completion can offer the right words.
enum class OptionValue { none, number, file, folder, level, size, seconds_and_file };

struct CliOption {
  std::string name;   // "--seed"
  std::string value;  // "N"; empty for a flag
  OptionValue kind = OptionValue::none;
  std::string help;  // one paragraph, unwrapped
};

const std::vector<CliOption>& cli_options();

struct ExitStatus {
  int code;
  std::string meaning;
};
const std::vector<ExitStatus>& exit_statuses();

// `text` broken into lines of at most `width` characters at spaces; a longer word keeps its own line.
std::vector<std::string> wrap_words(const std::string& text, std::size_t width);

}  // namespace ps

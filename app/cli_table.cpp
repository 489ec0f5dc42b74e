/*
 * Keeps the command line's options and exit statuses as constant tables, each built on the first
 * call and returned by reference, so callers share one copy that lives until the program ends.
 * Beside them is a greedy word wrapper that keeps no state.
 */
#include "app/cli_table.h"

#include <sstream>

#include "race/level_catalogue.h"

namespace ps {

const std::vector<CliOption>& cli_options() {
  // A lambda called on the spot builds the table, because the help of --race contains a computed
  // level range.
  static const std::vector<CliOption> table = [] {
    const std::string levels = "0-" + std::to_string(levels::kLastLevel);
    using V = OptionValue;
    // Row order is the order of the manual page and the completion. The second and third columns
    // must agree: an empty value goes with V::none, as the page and the "=" in the completion go
    // by the value but the completion's suggestions go by the kind.
    return std::vector<CliOption>{
        {"--help", "", V::none, "this text"},
        {"--version", "", V::none, "the program and content versions"},
        {"--headless", "", V::none,
         "run without a window (needed when there is no display); with --script, --replay, --race all, or "
         "--race N and --autoplay"},
        {"--data-dir", "DIR", V::folder,
         "saves, analytics queue, log and window settings (default: the per-user folders of XDG_DATA_HOME, "
         "XDG_STATE_HOME and XDG_CONFIG_HOME); one game at a time plays on one folder"},
        {"--seed", "N", V::number, "seed of the game's and the ad networks' random draws (default 1)"},
        {"--content", "DIR", V::folder, "the content folder (settings.json and the scene files)"},
        {"--script", "FILE|-", V::file, "drive the game from a script file or standard input"},
        {"--json", "", V::none,
         "print log lines, faults, analytics events, scene loads and ad actions as one JSON object per line"},
        {"--print-log", "", V::none,
         "print log lines on standard output in a window run too (a headless run always does; the log file "
         "always gets them)"},
        {"--record", "FILE", V::file, "write every input of the run, and what it started from, to FILE"},
        {"--replay", "FILE", V::file, "play a recorded run back and check it ends the same way"},
        {"--race", "N|all", V::level,
         "after the boot start-up go straight to level N (" + levels +
             "); all plays every level with the bot and prints a table (saves in memory unless --data-dir)"},
        {"--rounds", "N", V::number, "with --race all: play every level N times in one run (a soak)"},
        {"--autoplay", "", V::none, "a bot holds and releases the hold control in races"},
        {"--screenshot-after", "S FILE", V::seconds_and_file,
         "window only: save the frame after S seconds as PNG, then quit"},
        {"--window-size", "WxH", V::size,
         "the window's first size in pixels (default: the last, else 1280x720)"},
    };
  }();
  return table;
}

const std::vector<ExitStatus>& exit_statuses() {
  static const std::vector<ExitStatus> table{
      {0, "done"},
      {1, "a script line failed or was left unrun, or a replay diverged"},
      {2, "a bad script, recording, content or arguments, or the window could not open"},
      {3, "another pathsprint is already playing on the same saves"},
  };
  return table;
}

// Fills each line with as many words as fit. With width 10, "one two three" gives "one two" and
// "three", since 7 + 1 + 5 is over 10. Lengths are counted in bytes.
std::vector<std::string> wrap_words(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  // Reading by words drops leading and repeated white space, newlines included; text without a
  // word gives no lines.
  std::istringstream words(text);
  std::string word, line;
  while (words >> word) {
    // The 1 is the space that would join the word. An empty line is never pushed, so an overlong
    // first word does not leave a blank line ahead of it.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace ps

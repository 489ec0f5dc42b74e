/*
 * Parses the command line only to decide whether the run needs a window, then execs the window
 * program in place of this process with the same arguments.
 */
#include "app/window_handover.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/cli.h"
#include "app/runtime/install_paths.h"

namespace ps {

std::optional<int> hand_over_window_run(const std::vector<std::string>& args) {
#ifdef PS_NO_WINDOW_PROGRAM
  (void)args;
  return std::nullopt;
#else
  CliOptions cli;
  try {
    cli = parse_cli(args);
  } catch (const UsageError&) {
    return std::nullopt;
  }
  if (cli.help || cli.version || cli.headless || !has_display()) return std::nullopt;
  const std::filesystem::path bin = executable_dir();
  const std::string program = window_program(bin).string();
  std::vector<std::string> text{program};
  text.insert(text.end(), args.begin(), args.end());
  // The window program lives elsewhere when installed: it is told the content folder this program found.
  if (!cli.content_dir) {
    text.emplace_back("--content");
    text.push_back(default_content_dir(bin).string());
  }
  // execv wants a null-terminated array of mutable pointers; these point into text's strings, so
  // text must not change after this.
  std::vector<char*> argv;
  for (std::string& a : text) argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  // A successful execv never returns, so reaching this line means it failed and errno holds the
  // reason.
  std::fprintf(stderr,
               "pathsprint: cannot start the window program %s: %s; run with --headless to play "
               "without a window\n",
               program.c_str(), std::strerror(errno));
  return 2;
#endif
}

}  // namespace ps

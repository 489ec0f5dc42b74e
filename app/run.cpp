#include "app/run.h"

#include <cstdio>
#include <cstdlib>

#include "app/cli.h"
#include "app/runtime.h"
#include "app/window_loop.h"

#ifndef PS_VERSION
#define PS_VERSION "dev"
#endif
#ifndef PS_DEFAULT_CONTENT
#define PS_DEFAULT_CONTENT "content"
#endif

namespace ps {

namespace {

bool has_display() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

int fail(int code, const std::string& what) {
  std::fprintf(stderr, "pathsprint: %s\n", what.c_str());
  return code;
}

int run_headless(Runtime& rt) {
  rt.boot();
  while (!rt.finished()) rt.step();
  return rt.exit_code();
}

}  // namespace

int run_cli(const std::vector<std::string>& args) {
  CliOptions cli;
  try {
    cli = parse_cli(args);
  } catch (const UsageError& e) {
    return fail(2, std::string(e.what()) + " (see --help)");
  }
  if (cli.help) {
    std::fputs(usage_text().c_str(), stdout);
    return 0;
  }
  if (cli.version) {
    std::printf("pathsprint %s\n", PS_VERSION);
    return 0;
  }
  if (!cli.headless && !has_display())
    return fail(2,
                "no display: neither DISPLAY nor WAYLAND_DISPLAY is set; run with --headless to play without "
                "a window");

  RuntimeOptions ro;
  ro.content_dir = cli.content_dir.value_or(PS_DEFAULT_CONTENT);
  ro.data_dir = cli.data_dir.value_or(default_data_dir());
  ro.seed = cli.seed.value_or(1);
  try {
    Runtime rt(ro);
    if (!cli.headless) {
      WindowOptions wo{cli.screenshot_after, cli.screenshot_file};
      return run_window(rt, wo);
    }
    return run_headless(rt);
  } catch (const ContentError& e) {
    return fail(2, e.what());
  }
}

}  // namespace ps

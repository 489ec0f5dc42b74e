#include "app/cli.h"

#include <charconv>
#include <cstdlib>

#include "app/runtime/number_text.h"
#include "race/level_catalogue.h"

namespace ps {

namespace {

class ArgReader {
 public:
  explicit ArgReader(const std::vector<std::string>& args) : args_(args) {}
  bool more() const { return i_ < args_.size(); }
  const std::string& next() { return args_[i_++]; }
  const std::string& value(const std::string& option, const std::string& what) {
    if (!more()) throw UsageError(option + " needs " + what);
    return next();
  }

 private:
  const std::vector<std::string>& args_;
  std::size_t i_ = 0;
};

template <class N>
N whole_number(const std::string& option, const std::string& text) {
  N v{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size())
    throw UsageError(option + " needs a whole number, found \"" + text + "\"");
  return v;
}

double seconds(const std::string& option, const std::string& text) {
  const std::optional<double> v = read_number(text);
  if (!v || *v < 0) throw UsageError(option + " needs seconds >= 0, found \"" + text + "\"");
  return *v;
}

void check(const CliOptions& o) {
  if (o.replay && (o.script || o.race || o.race_all || o.seed || o.record || o.autoplay))
    throw UsageError(
        "--replay takes the seed, level and input from the file; drop --script, --race, --seed, "
        "--record and --autoplay");
  if (o.screenshot_after && o.headless)
    throw UsageError("--screenshot-after needs the window; drop --headless");
  if (o.race_all && !o.headless) throw UsageError("--race all runs headless only; add --headless");
  if (o.race_all && o.script) throw UsageError("--race all plays by itself; drop --script");
  if (o.race_all && o.record) throw UsageError("--race all cannot be recorded; drop --record");
  if (o.rounds != 1 && !o.race_all) throw UsageError("--rounds goes with --race all");
}

}  // namespace

CliOptions parse_cli(const std::vector<std::string>& args) {
  CliOptions o;
  ArgReader r(args);
  while (r.more()) {
    const std::string& a = r.next();
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--json") {
      o.json = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--data-dir") {
      o.data_dir = r.value(a, "a folder");
    } else if (a == "--seed") {
      o.seed = whole_number<std::uint64_t>(a, r.value(a, "a number"));
    } else if (a == "--content") {
      o.content_dir = r.value(a, "a folder");
    } else if (a == "--script") {
      o.script = r.value(a, "a file or -");
    } else if (a == "--record") {
      o.record = r.value(a, "a file");
    } else if (a == "--replay") {
      o.replay = r.value(a, "a file");
    } else if (a == "--race") {
      const std::string& v = r.value(a, "a level 0.." + std::to_string(levels::kLastLevel) + " or all");
      if (v == "all") {
        o.race_all = true;
      } else {
        int level = whole_number<int>(a, v);
        if (level < 0 || level > levels::kLastLevel)
          throw UsageError("--race needs a level 0.." + std::to_string(levels::kLastLevel) +
                           " or all, found " + v);
        o.race = level;
      }
    } else if (a == "--rounds") {
      const std::string& v = r.value(a, "a number of rounds");
      o.rounds = whole_number<int>(a, v);
      if (o.rounds < 1 || o.rounds > kMaxRounds)
        throw UsageError(a + " needs 1.." + std::to_string(kMaxRounds) + ", found " + v);
    } else if (a == "--window-size") {
      const std::string& v = r.value(a, "WIDTHxHEIGHT");
      std::size_t x = v.find('x');
      if (x == std::string::npos) throw UsageError(a + " needs WIDTHxHEIGHT, found \"" + v + "\"");
      o.window_width = whole_number<int>(a, v.substr(0, x));
      o.window_height = whole_number<int>(a, v.substr(x + 1));
      o.window_size_given = true;
      if (o.window_width < 320 || o.window_height < 240 || o.window_width > 8192 || o.window_height > 8192)
        throw UsageError(a + " needs 320x240 to 8192x8192, found " + v);
    } else if (a == "--screenshot-after") {
      o.screenshot_after = seconds(a, r.value(a, "seconds and a file"));
      o.screenshot_file = r.value(a, "a file after the seconds");
    } else {
      throw UsageError("unknown argument \"" + a + "\"");
    }
  }
  check(o);
  return o;
}

bool has_display() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

std::string usage_text() {
  return "usage: pathsprint [options]\n"
         "  --help                   this text\n"
         "  --version                the program and content versions\n"
         "  --headless               run without a window (needed when there is no display)\n"
         "  --data-dir DIR           saves, analytics queue, log and window settings (default: the per-user\n"
         "                           folders of XDG_DATA_HOME, XDG_STATE_HOME and XDG_CONFIG_HOME)\n"
         "  --seed N                 seed of the game's and the ad networks' random draws (default 1)\n"
         "  --content DIR            the content folder (settings.json and the scene files)\n"
         "  --script FILE|-          drive the game from a script file or standard input\n"
         "  --json                   print log lines, faults, analytics events, scene loads and ad actions\n"
         "                           as one JSON object per line\n"
         "  --record FILE            write every input of the run, and what it started from, to FILE\n"
         "  --replay FILE            play a recorded run back and check it ends the same way\n"
         "  --race N|all             after the boot start-up go straight to level N (0-50); all plays every\n"
         "                           level with the bot and prints a table (saves in memory unless "
         "--data-dir)\n"
         "  --rounds N               with --race all: play every level N times in one run (a soak)\n"
         "  --autoplay               a bot holds and releases the hold control in races\n"
         "  --screenshot-after S FILE  window only: save the frame after S seconds as PNG, then quit\n"
         "  --window-size WxH        the window's first size in pixels (default: the last, else 1280x720)\n"
         "exit status: 0 done; 1 a script line failed or was left unrun, or a replay diverged;\n"
         "  2 a bad script, recording, content or arguments\n";
}

}  // namespace ps

/*
 * Turns the argument list into a CliOptions, or throws a UsageError that says what is wrong.
 * parse_cli pulls names and values from an ArgReader, converts each value as it is met, and leaves
 * rules about combinations to check once everything is read, so the order of the options does not
 * matter. The option table from cli_options() tells which options are plain flags and also
 * supplies the help text; a new option needs both a table row and a branch in parse_cli.
 */
#include "app/cli.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <utility>

#include "app/cli_table.h"
#include "app/runtime/number_text.h"
#include "race/level_catalogue.h"

namespace ps {

namespace {

// Reads "--option value" and "--option=value" alike.
class ArgReader {
 public:
  // Keeps a reference to the list, which must outlive the reader.
  explicit ArgReader(const std::vector<std::string>& args) : args_(args) {}
  bool more() const { return i_ < args_.size(); }
  // The next option's name; a value joined to it with '=' is kept for value().
  std::string next() {
    // Call only while more() is true. The split is at the first '=', so "--script=a=b" gives the
    // name "--script" and the value "a=b". Arguments without the leading "--" are returned whole.
    const std::string& a = args_[i_++];
    const std::size_t eq = a.find('=');
    // Drops a joined value nobody took, so it cannot pass to the next option.
    joined_.reset();
    if (a.starts_with("--") && eq != std::string::npos) {
      joined_ = a.substr(eq + 1);
      return a.substr(0, eq);
    }
    return a;
  }
  std::string value(const std::string& option, const std::string& what) {
    // A joined value is handed out once; a second call reads the next argument. That is how
    // "--screenshot-after=5 shot.png" yields 5 and then shot.png. The next argument is taken as it
    // stands, even if it starts with "--".
    if (joined_) return *std::exchange(joined_, std::nullopt);
    if (!more()) throw UsageError(option + " needs " + what);
    return args_[i_++];
  }
  // A flag given a value ("--headless=1") is refused rather than read as set.
  void no_value(const std::string& option) const {
    if (joined_) throw UsageError(option + " takes no value, found \"" + *joined_ + "\"");
  }

 private:
  const std::vector<std::string>& args_;
  std::size_t i_ = 0;
  std::optional<std::string> joined_;
};

template <class N>
N whole_number(const std::string& option, const std::string& text) {
  N v{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first character it cannot use, so the end is checked as well: "12x" is
  // refused rather than read as 12. A number too large for N sets ec, and so does "-1" when N is
  // unsigned.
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
  // race and seed are optionals tested for presence, so level 0 and seed 0 count as given.
  if (o.replay && (o.script || o.race || o.race_all || o.seed || o.record || o.autoplay))
    throw UsageError(
        "--replay takes the seed, level and input from the file; drop --script, --race, --seed, "
        "--record and --autoplay");
  if (o.screenshot_after && o.headless)
    throw UsageError("--screenshot-after needs the window; drop --headless");
  if (o.race_all && !o.headless) throw UsageError("--race all runs headless only; add --headless");
  if (o.race_all && o.script) throw UsageError("--race all plays by itself; drop --script");
  if (o.race_all && o.record) throw UsageError("--race all cannot be recorded; drop --record");
  // Compares with the default, so an explicit "--rounds 1" passes without --race all.
  if (o.rounds != 1 && !o.race_all) throw UsageError("--rounds goes with --race all");
  // Headless, nothing else would ever act: the run would sit on the menu until killed.
  if (o.headless && !o.help && !o.version && !o.script && !o.replay && !o.race_all && !(o.race && o.autoplay))
    throw UsageError(
        "--headless needs something to play: --script FILE, --replay FILE, --race all, or --race N with "
        "--autoplay");
}

}  // namespace

// A repeated option overwrites its earlier value: "--seed 1 --seed 2" leaves 2.
CliOptions parse_cli(const std::vector<std::string>& args) {
  CliOptions o;
  ArgReader r(args);
  while (r.more()) {
    const std::string a = r.next();
    const auto& table = cli_options();
    const auto known =
        std::find_if(table.begin(), table.end(), [&](const CliOption& c) { return c.name == a; });
    // Checked once here for every flag in the table, before the branches run; a name that is not
    // in the table falls through to the last branch and is refused there.
    if (known != table.end() && known->kind == OptionValue::none) r.no_value(a);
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
    } else if (a == "--print-log") {
      o.print_log = true;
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
      const std::string v = r.value(a, "a level 0.." + std::to_string(levels::kLastLevel) + " or all");
      if (v == "all") {
        o.race_all = true;
      } else {
        int level = whole_number<int>(a, v);
        // The upper bound is itself a valid level, since levels are indexed from 0 to kLastLevel.
        if (level < 0 || level > levels::kLastLevel)
          throw UsageError("--race needs a level 0.." + std::to_string(levels::kLastLevel) +
                           " or all, found " + v);
        o.race = level;
      }
    } else if (a == "--rounds") {
      const std::string v = r.value(a, "a number of rounds");
      o.rounds = whole_number<int>(a, v);
      if (o.rounds < 1 || o.rounds > kMaxRounds)
        throw UsageError(a + " needs 1.." + std::to_string(kMaxRounds) + ", found " + v);
    } else if (a == "--window-size") {
      const std::string v = r.value(a, "WIDTHxHEIGHT");
      std::size_t x = v.find('x');
      if (x == std::string::npos) throw UsageError(a + " needs WIDTHxHEIGHT, found \"" + v + "\"");
      // Splits at the first 'x': "800x600" gives 800 and 600, while "800x600x2" fails because the
      // second part, "600x2", is not a whole number.
      o.window_width = whole_number<int>(a, v.substr(0, x));
      o.window_height = whole_number<int>(a, v.substr(x + 1));
      o.window_size_given = true;
      if (o.window_width < 320 || o.window_height < 240 || o.window_width > 8192 || o.window_height > 8192)
        throw UsageError(a + " needs 320x240 to 8192x8192, found " + v);
    } else if (a == "--screenshot-after") {
      // Two separate statements, so the seconds are read before the file name.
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
  // A variable that is set but empty counts as unset.
  return (x && *x) || (w && *w);
}

std::string usage_text() {
  // Names take the first 27 columns, which leaves 108 - 27 = 81 for the wrapped help.
  constexpr std::size_t kNameWidth = 27, kWidth = 108;
  std::string text = "usage: pathsprint [options]\n";
  for (const CliOption& o : cli_options()) {
    std::string head = "  " + o.name + (o.value.empty() ? "" : " " + o.value);
    const std::vector<std::string> lines = wrap_words(o.help, kWidth - kNameWidth);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string start = i == 0 ? head : "";
      // A head of 26 characters or more gets a line of its own, and its help starts on the next
      // one. Shorter heads leave at least two spaces before the help, and the subtraction below
      // cannot wrap around.
      if (start.size() >= kNameWidth - 1) {
        text += start + "\n";
        start.clear();
      }
      text += start + std::string(kNameWidth - start.size(), ' ') + lines[i] + "\n";
    }
  }
  text += "Every option takes its value after a space or after '=' (--seed=5).\nexit status:\n";
  for (const ExitStatus& e : exit_statuses()) text += "  " + std::to_string(e.code) + " " + e.meaning + "\n";
  return text;
}

}  // namespace ps

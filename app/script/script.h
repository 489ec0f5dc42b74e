// Test scripts: one command a line, parsed whole before the run so a malformed line stops nothing halfway.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "services/ad_types.h"

namespace ps {

// A malformed script; what() is "<file>:<line>: <what was expected>, found <what was there>".
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class Compare { Eq, Lt, Gt, Le, Ge };

// A literal on the right of a comparison: a number or a "quoted" string.
struct Literal {
  std::variant<double, std::string> value;
  bool is_number() const { return std::holds_alternative<double>(value); }
  double number() const { return std::get<double>(value); }
  const std::string& text() const { return std::get<std::string>(value); }
  std::string show() const;
};

// The consent flags `adrequest NETWORK FLAG` reads from a network's latest request.
inline constexpr std::pair<std::string_view, bool AdConsent::*> kAdRequestFlags[] = {
    {"personalised", &AdConsent::personalised},
    {"child_directed", &AdConsent::child_directed},
    {"under_age", &AdConsent::under_age}};

struct Condition {
  enum class Kind {
    Scene,
    Active,
    Inactive,
    Interactable,
    Text,
    Pref,
    NoPref,
    TimeScale,
    Log,
    LogCount,
    Event,
    EventCount,
    QueuedCount,
    Anim,
    Field,
    Shown,
    Hidden,
    Faults,
    AdRequest,
    Not
  };
  Kind kind = Kind::Scene;
  // object, key, text, param, type, field, placement, network and consent flag: as the kind needs
  std::vector<std::string> names;
  Compare compare = Compare::Eq;
  Literal value;
  std::shared_ptr<const Condition> inner;  // for Not
  std::string source;                      // the condition as written, for messages
};

struct Command {
  enum class Kind {
    Wait,
    Press,
    Down,
    Up,
    KeyDown,
    KeyUp,
    Until,
    Expect,
    Ads,
    SetPref,
    Autoplay,
    Screenshot,
    CloseAd
  };
  Kind kind = Kind::Wait;
  int line = 0;
  std::string text;  // the line as written, trimmed
  std::vector<std::string> args;
  double seconds = 0;  // wait S, until ... within S, ads value
  std::optional<Condition> condition;
  Literal value;    // setpref
  bool on = false;  // autoplay on; a screenshot under the curtain
};

struct Script {
  std::string source;  // file name, or "<stdin>"
  std::vector<Command> commands;
};

inline constexpr double kDefaultUntilSeconds = 600;
// The longest `wait` or `within`: a day of frames.
inline constexpr double kMaxScriptSeconds = 86400;

Script parse_script(std::string_view text, std::string source);
// Reads FILE, or standard input for "-"; a file that cannot be read is a ScriptError.
// A script is typed by hand: a few KB. Larger input is refused before it is parsed.
constexpr std::uintmax_t kMaxScriptBytes = 16u << 20;

Script load_script(const std::string& file);

}  // namespace ps

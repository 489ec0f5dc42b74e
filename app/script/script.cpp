/*
 * Turns script text into a list of commands, one per line, without running any of them.
 * parse_script() trims and numbers the lines and gives each one that is neither blank nor a
 * comment to parse_command(), whose LineParser splits the whole line into tokens and then hands
 * them out from left to right. The first word picks the command, and `until` and `expect` pass the
 * same parser on to parse_condition(). The first mistake throws a ScriptError that starts with the
 * source and line number, so a caller gets a whole script or none.
 */
#include "app/script/script.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

#include "ads/all_ads_functions.h"
#include "app/runtime/number_text.h"
#include "engine/file_text.h"
#include "engine/type_registry.h"
#include "game/keys.h"

namespace ps {

// Escapes quotes and backslashes the way tokenize() undoes them, so a shown text can be pasted
// back into a script: a"b is shown as "a\"b".
std::string Literal::show() const {
  if (is_number()) return show_number(number());
  std::string s = "\"";
  for (char c : text()) {
    if (c == '"' || c == '\\') s += '\\';
    s += c;
  }
  return s + "\"";
}

namespace {

std::string known_keys() {
  std::string out;
  for (std::string_view k : keys::kAll) out += (out.empty() ? "" : " and ") + std::string(k);
  return out;
}

// String text is stored without its quotes and escapes, so the kind alone tells a quoted "5" from
// the number 5.
struct Token {
  enum class Kind { Word, String, Op, End };
  Kind kind = Kind::End;
  std::string text;
  std::size_t start = 0;  // offset in the line, for the condition's source text

  std::string show() const {
    switch (kind) {
      case Kind::String:
        return Literal{text}.show();
      case Kind::End:
        return "end of line";
      default:
        return "\"" + text + "\"";
    }
  }
};

// Reads one line through a cursor over its tokens. The list ends with an End token that the cursor
// never passes, so peek() is valid at any time. line_ is only a view: the caller's text must
// outlive the parser.
class LineParser {
 public:
  LineParser(std::string_view line, const std::string& source, int number)
      : line_(line), where_(source + ":" + std::to_string(number) + ": ") {
    // Comes after where_ is set, because an unclosed quote throws from here and needs the position
    // in its message.
    tokenize();
  }

  bool at_end() const { return peek().kind == Token::Kind::End; }
  const Token& peek() const { return tokens_[pos_]; }
  Token next() {
    Token t = tokens_[pos_];
    // At the End token the cursor stays put, so reading too far keeps returning End.
    if (pos_ + 1 < tokens_.size()) ++pos_;
    return t;
  }
  std::size_t offset() const { return peek().kind == Token::Kind::End ? line_.size() : peek().start; }
  std::string_view slice(std::size_t from, std::size_t to) const {
    std::string_view s = line_.substr(from, to - from);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
  }

  // Shows the token under the cursor, so callers must fail before consuming the wrong one: `wait
  // x` gives "`wait` needs seconds, found "x"".
  [[noreturn]] void fail(const std::string& expected) const {
    fail_with(expected + ", found " + peek().show());
  }
  [[noreturn]] void fail_with(const std::string& what) const { throw ScriptError(where_ + what); }

  std::string word(const std::string& what) {
    if (peek().kind != Token::Kind::Word) fail(what);
    return next().text;
  }
  // An object name or path, a key, a file: a bare word or a "quoted" text.
  std::string name(const std::string& what) {
    if (peek().kind != Token::Kind::Word && peek().kind != Token::Kind::String) fail(what);
    return next().text;
  }
  std::string quoted(const std::string& what) {
    if (peek().kind != Token::Kind::String) fail(what + " in double quotes");
    return next().text;
  }
  double number(const std::string& what) {
    // The token is consumed only once it has proved to be a number, which leaves it in place for
    // fail() to show. A quoted "5" is refused.
    if (peek().kind == Token::Kind::Word)
      if (auto v = read_number(peek().text)) {
        next();
        return *v;
      }
    fail(what);
  }
  double seconds(const std::string& what) {
    // Kept now because number() moves past the token, and the range message below still has to
    // quote it.
    const std::string text = peek().text;
    const double v = number(what);
    // Written as a negated range so that a NaN, for which both comparisons are false, is refused
    // too.
    if (!(v >= 0 && v <= kMaxScriptSeconds))
      fail_with(what + " from 0 to " + show_number(kMaxScriptSeconds) + ", found " + text);
    return v;
  }
  Compare compare() {
    if (peek().kind == Token::Kind::Op) {
      // The token needs a name of its own: op is a view into its text and would dangle on a
      // temporary. tokenize() makes no operators beyond these five, so the failure below is for
      // other kinds of token.
      const Token token = next();
      const std::string_view op = token.text;
      if (op == "=") return Compare::Eq;
      if (op == "<") return Compare::Lt;
      if (op == ">") return Compare::Gt;
      if (op == "<=") return Compare::Le;
      if (op == ">=") return Compare::Ge;
    }
    fail("expected =, <, >, <= or >=");
  }
  void equals() {
    if (peek().kind != Token::Kind::Op || peek().text != "=") fail("expected =");
    next();
  }
  // A number, a "quoted" text, or (when words are allowed) a bare word taken as text.
  Literal literal(bool words_allowed) {
    // Quotes are looked at first, so "5" stays a text while a bare 5 becomes a number.
    if (peek().kind == Token::Kind::String) return {next().text};
    if (peek().kind == Token::Kind::Word) {
      if (auto v = read_number(peek().text)) {
        next();
        return {*v};
      }
      // With words allowed, a bare true is the text "true"; without, it must be quoted. `field`
      // allows them, `pref` and `setpref` do not.
      if (words_allowed) return {next().text};
    }
    fail(words_allowed ? "expected a value" : "expected a number or a \"quoted\" text");
  }
  // Refuses leftovers, so a mistyped extra is not silently ignored: `closead now` fails on "now".
  void end() {
    if (!at_end()) fail_with("unexpected " + peek().show() + " after the command");
  }

 private:
  void tokenize() {
    std::size_t i = 0;
    while (i < line_.size()) {
      char c = line_[i];
      if (c == ' ' || c == '\t' || c == '\r') {
        ++i;
      } else if (c == '#') {
        // A # outside quotes ends the line even in the middle of a word, so `press A#b` presses A.
        // A name with # in it must be quoted.
        break;
      } else if (c == '"') {
        std::size_t start = i++;
        std::string text;
        for (;;) {
          if (i >= line_.size()) throw ScriptError(where_ + "a quoted text is not closed, found end of line");
          char d = line_[i++];
          // Tested before the escape is resolved, so an escaped quote does not close the text.
          if (d == '"') break;
          // The character after a backslash is taken as it is: \n gives the letter n, not a line
          // break.
          if (d == '\\' && i < line_.size()) d = line_[i++];
          text += d;
        }
        tokens_.push_back({Token::Kind::String, std::move(text), start});
      } else if (c == '=' || c == '<' || c == '>') {
        std::size_t start = i++;
        std::string op(1, c);
        // Joined only when the = follows directly: `< =` gives two operators, and so does `==`,
        // which the number or value expected next then refuses.
        if (c != '=' && i < line_.size() && line_[i] == '=') op += line_[i++];
        tokens_.push_back({Token::Kind::Op, op, start});
      } else {
        // Operators end a word, so `pref coins>=10` splits into the same four tokens as the spaced
        // form. The first character is no delimiter here, so a word has at least one character and
        // the loop always moves on.
        std::size_t start = i;
        while (i < line_.size() && line_[i] != ' ' && line_[i] != '\t' && line_[i] != '\r' &&
               line_[i] != '"' && line_[i] != '=' && line_[i] != '<' && line_[i] != '>' && line_[i] != '#')
          ++i;
        tokens_.push_back({Token::Kind::Word, std::string(line_.substr(start, i - start)), start});
      }
    }
    tokens_.push_back({Token::Kind::End, {}, line_.size()});
  }

  std::string_view line_;
  std::string where_;
  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
};

// Deeper "not not ..." chains are refused rather than parsed by ever deeper recursion.
constexpr int kMaxNots = 8;

// Leaves the cursor on the first token after the condition, and the caller decides what may
// follow. `nots` counts the `not` words already read in front of this one.
Condition parse_condition(LineParser& p, int nots = 0) {
  using K = Condition::Kind;
  Condition c;
  std::size_t from = p.offset();
  std::string head = p.word("expected a condition");
  if (head == "not") {
    // The eighth `not` arrives with nots at 7 and passes; a ninth arrives with 8 and is refused.
    if (nots == kMaxNots) p.fail_with("more than " + std::to_string(kMaxNots) + " 'not' in a row");
    c.kind = K::Not;
    c.inner = std::make_shared<Condition>(parse_condition(p, nots + 1));
  } else if (head == "scene") {
    c.kind = K::Scene;
    c.names = {p.name("expected a scene name")};
  } else if (head == "active" || head == "inactive" || head == "interactable") {
    c.kind = head == "active" ? K::Active : head == "inactive" ? K::Inactive : K::Interactable;
    c.names = {p.name("expected an object name")};
  } else if (head == "text") {
    c.kind = K::Text;
    c.names = {p.name("expected an object name")};
    p.equals();
    c.value = {p.quoted("expected the text")};
  } else if (head == "pref") {
    c.kind = K::Pref;
    c.names = {p.name("expected a saved key")};
    c.compare = p.compare();
    c.value = p.literal(false);
    // Order has no meaning for texts here: `pref name < "b"` is refused, `pref name = "b"` is
    // accepted.
    if (!c.value.is_number() && c.compare != Compare::Eq) p.fail_with("a text value only compares with =");
  } else if (head == "nopref") {
    c.kind = K::NoPref;
    c.names = {p.name("expected a saved key")};
  } else if (head == "faults") {
    c.kind = K::Faults;
    c.compare = p.compare();
    c.value = {p.number("expected a count")};
  } else if (head == "timescale") {
    c.kind = K::TimeScale;
    c.compare = p.compare();
    c.value = {p.number("expected a number")};
  } else if (head == "log" || head == "event") {
    c.kind = head == "log" ? K::Log : K::Event;
    c.names = {p.quoted(head == "log" ? "expected the log line" : "expected the event name")};
  } else if (head == "logcount" || head == "eventcount") {
    c.kind = head == "logcount" ? K::LogCount : K::EventCount;
    c.names = {p.quoted(head == "logcount" ? "expected the log line" : "expected the event name")};
    c.compare = p.compare();
    c.value = {p.number("expected a count")};
  } else if (head == "queuedcount") {
    c.kind = K::QueuedCount;
    c.names = {p.quoted("expected the event name")};
    c.compare = p.compare();
    c.value = {p.number("expected a count")};
  } else if (head == "anim") {
    c.kind = K::Anim;
    // A braced list is evaluated from left to right, so the names are read in the order the script
    // gives them.
    c.names = {p.name("expected an object name"), p.name("expected an animation parameter")};
    c.compare = p.compare();
    c.value = {p.number("expected a number")};
  } else if (head == "field") {
    c.kind = K::Field;
    // Order matters to whoever reads the condition: object, component type, field. Only their
    // presence is checked here; unknown types and fields are reported when the condition is
    // evaluated.
    c.names = {p.name("expected an object name"), p.name("expected a component type"),
               p.name("expected a field name")};
    c.compare = p.compare();
    c.value = p.literal(true);
    if (!c.value.is_number() && c.compare != Compare::Eq) p.fail_with("a text value only compares with =");
  } else if (head == "shown" || head == "hidden") {
    c.kind = head == "shown" ? K::Shown : K::Hidden;
    std::string placement = p.word("expected an ad placement");
    // Checked while parsing, so a misspelt placement stops the script before it starts instead of
    // giving a condition that can never hold.
    const auto& known = ad_placement_names();
    if (std::find(known.begin(), known.end(), placement) == known.end()) {
      std::string list;
      for (const auto& n : known) list += (list.empty() ? "" : ", ") + n;
      p.fail_with("unknown ad placement \"" + placement + "\" (" + list + ")");
    }
    c.names = {placement};
  } else if (head == "adrequest") {
    c.kind = K::AdRequest;
    std::string network = p.word("expected an ad network");
    if (network != "primary" && network != "secondary")
      p.fail_with("unknown ad network \"" + network + "\" (primary or secondary)");
    std::string flag = p.word("expected a consent flag");
    std::string list;
    bool known = false;
    // Runs to the end even after a match, because the same loop gathers the list of names for the
    // message.
    for (const auto& [name, member] : kAdRequestFlags) {
      list += (list.empty() ? "" : ", ") + std::string(name);
      known |= name == flag;
    }
    if (!known) p.fail_with("unknown consent flag \"" + flag + "\" (" + list + ")");
    c.names = {network, flag};
  } else {
    p.fail_with(
        "unknown condition \"" + head +
        "\" (scene, active, inactive, interactable, text, pref, nopref, timescale, log, logcount, event, "
        "eventcount, queuedcount, anim, field, shown, hidden, faults, adrequest, not)");
  }
  // The text as written, for messages. In `until active Door within 5` the cursor stands on
  // `within`, so the slice is "active Door" with the trailing space removed.
  c.source = std::string(p.slice(from, p.offset()));
  return c;
}

// Each branch reads its own arguments, and p.end() then checks that nothing is left over. Command
// text is filled in by parse_script().
Command parse_command(std::string_view line, const std::string& source, int number) {
  using K = Command::Kind;
  LineParser p(line, source, number);
  Command c;
  c.line = number;
  std::string head = p.word("expected a command");
  if (head == "wait") {
    c.kind = K::Wait;
    c.seconds = p.seconds("`wait` needs seconds");
  } else if (head == "press" || head == "down" || head == "up") {
    c.kind = head == "press" ? K::Press : head == "down" ? K::Down : K::Up;
    c.args = {p.name("`" + head + "` needs a control name")};
  } else if (head == "key") {
    std::string dir = p.word("`key` needs down or up");
    if (dir != "down" && dir != "up") p.fail_with("`key` needs down or up, found \"" + dir + "\"");
    c.kind = dir == "down" ? K::KeyDown : K::KeyUp;
    c.args = {p.name("`key " + dir + "` needs a key name")};
    // Uses the same test as Runtime::key(), so an unknown key is found here rather than in the
    // middle of a run.
    if (!keys::known(c.args[0])) p.fail_with("`key` knows " + known_keys() + ", not \"" + c.args[0] + "\"");
  } else if (head == "until" || head == "expect") {
    c.kind = head == "until" ? K::Until : K::Expect;
    c.condition = parse_condition(p);
    c.seconds = kDefaultUntilSeconds;
    // Only `until` takes a limit. After `expect` the word stays unread and p.end() refuses it,
    // although seconds holds the default there too.
    if (c.kind == K::Until && p.peek().kind == Token::Kind::Word && p.peek().text == "within") {
      p.next();
      c.seconds = p.seconds("`within` needs seconds");
    }
  } else if (head == "ads") {
    c.kind = K::Ads;
    // Both are taken as plain words; whether the network and setting exist is not checked while
    // parsing.
    c.args = {p.word("`ads` needs a network (primary or secondary)"),
              p.word("`ads` needs a setting (fill, latency or display)")};
    c.seconds = p.number("`ads` needs a value");
  } else if (head == "setpref") {
    c.kind = K::SetPref;
    c.args = {p.name("`setpref` needs a key")};
    // Kept before literal() consumes the token, so the message can quote the number as the script
    // wrote it.
    const std::string text = p.peek().text;
    // Bare words are refused. Of the numbers, 2.5 fails the whole-number test below and 3000000000
    // the int range.
    c.value = p.literal(false);
    // Saved numbers are ints: anything else would be cut or wrapped on the way in.
    if (c.value.is_number() && (c.value.number() != std::floor(c.value.number()) ||
                                c.value.number() < std::numeric_limits<int>::min() ||
                                c.value.number() > std::numeric_limits<int>::max()))
      p.fail_with("`setpref` takes a whole number from " + std::to_string(std::numeric_limits<int>::min()) +
                  " to " + std::to_string(std::numeric_limits<int>::max()) + " or a \"quoted\" text, found " +
                  text);
  } else if (head == "autoplay") {
    std::string v = p.word("`autoplay` needs on or off");
    if (v != "on" && v != "off") p.fail_with("`autoplay` needs on or off, found \"" + v + "\"");
    c.kind = K::Autoplay;
    c.on = v == "on";
  } else if (head == "screenshot") {
    c.kind = K::Screenshot;
    c.args = {p.name("`screenshot` needs a file")};
    if (p.peek().kind == Token::Kind::Word) {
      // The empty text can never appear in a message, as the token is already known to be a word.
      std::string v = p.word("");
      if (v != "curtain") p.fail_with("`screenshot FILE` takes only `curtain` after it, found \"" + v + "\"");
      c.on = true;
    }
  } else if (head == "closead") {
    c.kind = K::CloseAd;
  } else {
    p.fail_with(
        "unknown command \"" + head +
        "\" (wait, press, down, up, key, until, expect, ads, setpref, autoplay, screenshot, closead)");
  }
  p.end();
  return c;
}

// Also drops a carriage return at the end, so files with CRLF line ends parse the same.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool blank_or_comment(std::string_view s) {
  return s.empty() || s.front() == '#';
}

}  // namespace

Script parse_script(std::string_view text, std::string source) {
  Script script{std::move(source), {}};
  int number = 0;
  // The second test lets an empty text in once; it then counts as one blank line and gives a
  // script without commands.
  while (!text.empty() || number == 0) {
    ++number;
    std::size_t nl = text.find('\n');
    std::string_view line = trim(text.substr(0, nl));
    // Moves past the line break before the line is judged, so `continue` above the parsing step
    // still makes progress.
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    if (blank_or_comment(line)) {
      if (text.empty()) break;
      continue;
    }
    Command c = parse_command(line, script.source, number);
    c.text = std::string(line);
    script.commands.push_back(std::move(c));
  }
  return script;
}

Script load_script(const std::string& file) {
  if (file == "-") {
    std::string text;
    char buffer[1 << 14];
    // The last block is usually short and makes read() fail, so gcount() decides whether it still
    // counts: 20000 bytes arrive as 16384 and then 3616.
    while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0) {
      text.append(buffer, static_cast<std::size_t>(std::cin.gcount()));
      // Tested after each block, so endless input stops at most one buffer past the limit.
      if (text.size() > kMaxScriptBytes)
        throw ScriptError("<stdin>: cannot read the script (larger than " + size_text(kMaxScriptBytes) + ")");
    }
    return parse_script(text, "<stdin>");
  }
  const FileText t = read_whole_file(file, kMaxScriptBytes);
  if (!t.ok()) throw ScriptError(file + ": cannot read the script (" + t.reason + ")");
  return parse_script(t.text, file);
}

}  // namespace ps

/*
 * Turns JSON text into a tree of values that carry their line numbers, and quotes strings for
 * output. Each parse makes one Parser, whose cursor moves forward while value() picks a reader by
 * the first byte; arrays and objects call back into value() for their children. Finished children
 * wait on stacks shared by all levels until their container closes. Syntax errors leave through
 * fail(), which throws, so no partial tree is returned. Reading and quoting share one byte table
 * and one UTF-8 check.
 */
#include "engine/json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <numeric>

namespace ps::json {

namespace {

using Byte = unsigned char;

// Bytes a string body can copy as they are: printable ASCII other than '"' and '\\'.
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> t{};
  // Control bytes and everything from 0x80 up stay false and so reach the slower checks; 0x7F
  // counts as plain.
  for (int c = 0x20; c < 0x80; ++c) t[c] = c != '"' && c != '\\';
  return t;
}();

// Length of the well-formed UTF-8 sequence at p (RFC 3629: no overlongs, no surrogates, at most
// U+10FFFF), or 0 when the bytes there are not one.
std::size_t utf8_length(const Byte* p, const Byte* end) {
  // Reads a byte at once, so p must be before end.
  const Byte b = *p;
  if (b < 0x80) return 1;
  std::size_t n;
  Byte lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  // C0 and C1 could only start overlong forms, and F5 and above would pass U+10FFFF, so neither
  // appears in these ranges.
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    // The narrowed ranges apply to the second byte alone. E0 80 80 would be an overlong form, ED
    // A0 80 would be the surrogate D800, and F4 90 80 80 would be 0x110000.
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // The length test comes first, so p[1] is read only when the text holds the whole sequence.
  if (static_cast<std::size_t>(end - p) < n || p[1] < lo || p[1] > hi) return 0;
  for (std::size_t i = 2; i < n; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
  }
  return n;
}

// Expects a code point of at most 0x10FFFF that is no surrogate; escape() sees to both. For
// example 0xE9 becomes C3 A9: 0xE9 >> 6 is 3, and its low six bits are 0x29.
void append_utf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool is_word_char(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

}  // namespace

const char* type_name(Type type) {
  switch (type) {
    case Type::Null:
      return "null";
    case Type::Bool:
      return "bool";
    case Type::Number:
      return "number";
    case Type::String:
      return "string";
    case Type::Array:
      return "array";
    case Type::Object:
      return "object";
  }
  return "?";
}

TypeError::TypeError(int line, Type expected, Type found)
    : std::runtime_error("line " + std::to_string(line) + ": expected " + json::type_name(expected) +
                         ", found " + json::type_name(found)),
      line(line) {}

// The base class is built first and copies the reason into the message, so moving it into the
// member afterwards is fine.
ParseError::ParseError(int line, int column, std::string reason)
    : std::runtime_error("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                         reason),
      line(line),
      column(column),
      reason(std::move(reason)) {}

Value::Value(const Value& other) : type_(other.type_), line_(other.line_) {
  take(other);
}

Value& Value::operator=(const Value& other) {
  // The copy is complete before the old content goes, so a copy that throws leaves this value
  // unchanged, and a value can be assigned from one of its own children.
  if (this != &other) *this = Value(other);
  return *this;
}

Value& Value::operator=(Value&& other) noexcept {
  if (this != &other) {
    // Rebuilding in place lets the value change its type. Between these two steps there is no live
    // value here, so the move constructor must not throw.
    this->~Value();
    new (this) Value(std::move(other));
  }
  return *this;
}

// Ends the lifetime of whichever member type_ names; the other types hold nothing to release.
// type_ itself is not reset, so a second call would destroy the same member twice.
void Value::destroy() noexcept {
  switch (type_) {
    case Type::String:
      string_.~basic_string();
      break;
    case Type::Array:
      array_.~Array();
      break;
    case Type::Object:
      object_.~Object();
      break;
    default:
      break;
  }
}

const Value* Value::find(std::string_view key) const {
  // A linear scan in stored order, so the cost grows with the number of members. The result points
  // into this value and lasts only as long as that member does.
  for (const auto& [name, value] : members()) {
    if (name == key) return &value;
  }
  return nullptr;
}

// Recursive descent over the text. Arrays and objects collect their children on shared scratch stacks
// and move them out in one exactly sized allocation when they close.
class Parser {
 public:
  explicit Parser(std::string_view text) : begin_(text.data()), p_(begin_), end_(begin_ + text.size()) {}

  Value document() {
    // Lines and columns are ints; this bound keeps both from overflowing.
    if (end_ - begin_ > INT_MAX) fail(begin_, "document too large");
    if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
    skip_space();
    Value root = value(0);
    skip_space();
    // Only space may follow the root value, so a text such as "1 2" fails here.
    if (p_ != end_) fail(p_, "expected end of document after the value, found " + found(p_));
    return root;
  }

 private:
  [[noreturn]] void fail(const char* at, std::string reason) const {
    const auto [line, column] = position(at);
    throw ParseError(line, column, std::move(reason));
  }

  // Line and column of `at`, counted on demand since only errors need columns.
  std::pair<int, int> position(const char* at) const {
    int line = 1;
    const char* line_start = begin_;
    for (const char* q = begin_; q < at; ++q) {
      if (*q == '\n') {
        ++line;
        line_start = q + 1;
      }
    }
    int column = 1;
    // UTF-8 continuation bytes add nothing, so the column counts characters: after one two-byte
    // letter at the start of a line, the next character is in column 2.
    for (const char* q = line_start; q < at; ++q) column += (static_cast<Byte>(*q) & 0xC0) != 0x80;
    return {line, column};
  }

  // How the text at `at` reads in an error message.
  std::string found(const char* at) const {
    // Must come first, as the tests below read the byte at this position.
    if (at == end_) return "end of input";
    if (is_word_char(*at)) {
      const char* e = at;
      while (e != end_ && e - at < 20 && is_word_char(*e)) ++e;
      return "'" + std::string(at, e) + "'";
    }
    const Byte b = static_cast<Byte>(*at);
    if (b >= 0x20 && b < 0x7F) return std::string("'") + *at + "'";
    static constexpr char kHex[] = "0123456789ABCDEF";
    return std::string("byte 0x") + kHex[b >> 4] + kHex[b & 0xF];
  }

  void skip_space() {
    while (p_ != end_) {
      const char c = *p_;
      if (c == ' ' || c == '\t' || c == '\r') {
        ++p_;
      } else if (c == '\n') {
        ++p_;
        // Line breaks are counted nowhere else; string() rejects raw ones, so line_ stays right.
        ++line_;
      } else {
        return;
      }
    }
  }

  Value value(int depth) {
    if (p_ == end_) fail(p_, "expected a value, found end of input");
    switch (*p_) {
      case '{':
        return object(depth + 1);
      case '[':
        return array(depth + 1);
      case '"':
        // string() never changes line_, so the order in which these two arguments are evaluated
        // does not matter.
        return Value(string(), line_);
      case 't':
        return literal("true", Value(true, line_));
      case 'f':
        return literal("false", Value(false, line_));
      case 'n':
        return literal("null", Value());
      default:
        if (*p_ == '-' || is_digit(*p_)) return Value(number(), line_);
        fail(p_, "expected a value, found " + found(p_));
    }
  }

  // The word must also end there: "nullx" is refused as a whole instead of being read as null with
  // an "x" left over.
  Value literal(std::string_view word, Value v) {
    if (static_cast<std::size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0 ||
        (p_ + word.size() != end_ && is_word_char(p_[word.size()]))) {
      fail(p_, "expected a value, found " + found(p_));
    }
    p_ += word.size();
    v.line_ = line_;
    return v;
  }

  void enter(int depth) {
    // Checked before the cursor moves, so the error points at the opening bracket. The root
    // container has depth 1, and the limit also bounds the recursion.
    if (depth > kMaxDepth) fail(p_, "nesting deeper than " + std::to_string(kMaxDepth) + " levels");
    ++p_;
    skip_space();
  }

  Value array(int depth) {
    const int line = line_;
    enter(depth);
    // An index, not a pointer, because nested arrays push onto the same stack and may make it
    // reallocate. In [[1,2],3] the inner array pushes 1 and 2, moves them out and shrinks back to
    // 0 before its own value is pushed as the outer array's first element.
    const std::size_t base = items_.size();
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      return Value(Value::Array(), line);
    }
    for (;;) {
      items_.push_back(value(depth));
      skip_space();
      if (p_ != end_ && *p_ == ',') {
        ++p_;
        skip_space();
        if (p_ != end_ && *p_ == ']') fail(p_, "expected a value after ',', found ']' (trailing comma)");
        continue;
      }
      if (p_ != end_ && *p_ == ']') break;
      fail(p_, "expected ',' or ']' after an array element, found " + found(p_));
    }
    ++p_;
    Value::Array out(std::make_move_iterator(items_.begin() + base), std::make_move_iterator(items_.end()));
    // Drops the moved-from elements but keeps the capacity for later arrays.
    items_.resize(base);
    return Value(std::move(out), line);
  }

  Value object(int depth) {
    const int line = line_;
    enter(depth);
    // Own bases for both stacks: an enclosing object has pushed the place of the key whose value this is,
    // but not yet the member.
    const std::size_t base = members_.size(), key_base = key_at_.size();
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      return Value(Value::Object(), line);
    }
    for (;;) {
      if (p_ == end_ || *p_ != '"') {
        fail(p_, "expected '\"' to start a member name, found " + found(p_) +
                     (p_ != end_ && *p_ == '}' ? " (trailing comma)" : ""));
      }
      // Kept for the duplicate error, which is raised only once the object has closed. In
      // {"a":{"b":1}} the inner object starts with no members but one key place, so its bases are
      // 0 and 1.
      key_at_.push_back(p_);
      std::string key = string();
      skip_space();
      if (p_ == end_ || *p_ != ':') fail(p_, "expected ':' after member name, found " + found(p_));
      ++p_;
      skip_space();
      Value v = value(depth);
      members_.emplace_back(std::move(key), std::move(v));
      skip_space();
      if (p_ != end_ && *p_ == ',') {
        ++p_;
        // A '}' after the comma is caught at the top of the loop, where a quote is required.
        skip_space();
        continue;
      }
      if (p_ != end_ && *p_ == '}') break;
      fail(p_, "expected ',' or '}' after an object member, found " + found(p_));
    }
    ++p_;
    // Must run before the members are moved out, since it reads their names from the stack.
    reject_duplicates(base, key_base);
    Value::Object out(std::make_move_iterator(members_.begin() + base),
                      std::make_move_iterator(members_.end()));
    members_.resize(base);
    key_at_.resize(key_base);
    return Value(std::move(out), line);
  }

  // Fails at the first member (in file order) whose name an earlier member of the same object has.
  void reject_duplicates(std::size_t base, std::size_t key_base) {
    // The value n stands for "none found" in both searches below. Small objects are compared pair
    // by pair, at most 120 comparisons for 16 members, without allocating; larger ones sort
    // indexes to avoid quadratic time.
    const std::size_t n = members_.size() - base;
    auto name = [&](std::size_t i) -> const std::string& { return members_[base + i].first; };
    std::size_t dup = n, first = n;
    if (n <= 16) {
      for (std::size_t i = 1; i < n && dup == n; ++i) {
        for (std::size_t j = 0; j < i; ++j) {
          if (name(i) == name(j)) {
            dup = i;
            first = j;
            break;
          }
        }
      }
    } else {
      std::vector<std::size_t> order(n);
      std::iota(order.begin(), order.end(), 0);
      std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int c = name(a).compare(name(b));
        return c != 0 ? c < 0 : a < b;
      });
      // Sorted by (name, index), a group's second entry is its earliest duplicate.
      for (std::size_t k = 1; k < n; ++k) {
        // With one name at 1, 4 and 9, both 4 and 9 match their neighbour, but 4 is kept as dup
        // and 1 as first. The test against dup also picks the earliest duplicate among different
        // names.
        if (order[k] < dup && name(order[k]) == name(order[k - 1])) {
          dup = order[k];
          first = order[k - 1];
        }
      }
    }
    if (dup == n) return;
    fail(key_at_[key_base + dup], "duplicate member name " + quote(name(dup)) + " (first at line " +
                                      std::to_string(position(key_at_[key_base + first]).first) + ")");
  }

  // Reads a string literal at p_ (on its opening quote).
  std::string string() {
    // Kept so that a missing closing quote is reported where the string began, not at the end of
    // the text.
    const char* open = p_++;
    const char* q = p_;
    while (q != end_ && kPlain[static_cast<Byte>(*q)]) ++q;
    // With no escapes or non-ASCII bytes before the closing quote, the string is copied in one
    // piece.
    if (q != end_ && *q == '"') {
      std::string out(p_, q);
      p_ = q + 1;
      return out;
    }
    std::string out;
    out.reserve(static_cast<std::size_t>(q - p_) + 16);
    out.append(p_, q);
    p_ = q;
    for (;;) {
      if (p_ == end_) fail(open, "unterminated string (no closing quote)");
      const Byte c = static_cast<Byte>(*p_);
      if (kPlain[c]) {
        out += *p_++;
      } else if (c == '"') {
        ++p_;
        return out;
      } else if (c == '\\') {
        escape(out);
      } else if (c < 0x20) {
        fail(p_, c == '\n' ? "unterminated string (line break before the closing quote)"
                           : "control character " + found(p_) + " in string (escape it)");
      } else {
        const std::size_t n =
            utf8_length(reinterpret_cast<const Byte*>(p_), reinterpret_cast<const Byte*>(end_));
        if (n == 0) fail(p_, "invalid UTF-8 " + found(p_) + " in string");
        out.append(p_, n);
        p_ += n;
      }
    }
  }

  // Reads the escape at p_ (on its backslash) onto out.
  void escape(std::string& out) {
    // Errors about the escape point at its backslash, even after p_ has moved on.
    const char* at = p_;
    if (end_ - p_ < 2) fail(at, "unterminated string (no closing quote)");
    const char c = p_[1];
    p_ += 2;
    switch (c) {
      case '"':
      case '\\':
      case '/':
        out += c;
        return;
      case 'b':
        out += '\b';
        return;
      case 'f':
        out += '\f';
        return;
      case 'n':
        out += '\n';
        return;
      case 'r':
        out += '\r';
        return;
      case 't':
        out += '\t';
        return;
      case 'u':
        break;
      default:
        fail(at, "invalid escape: backslash followed by " + found(at + 1));
    }
    std::uint32_t cp = hex4(at);
    // A low half that follows a valid high half is consumed below, so one met here stands alone.
    if (cp >= 0xDC00 && cp <= 0xDFFF) fail(at, "unpaired surrogate escape (low half without high half)");
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') {
        fail(at, "unpaired surrogate escape (high half not followed by \\u low half)");
      }
      const char* low_at = p_;
      p_ += 2;
      const std::uint32_t low = hex4(low_at);
      if (low < 0xDC00 || low > 0xDFFF) fail(low_at, "unpaired surrogate escape (expected a low half)");
      // Each half gives ten bits: for D83D DE00 this is 0x10000 + (0x3D << 10) + 0x200, or
      // 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    append_utf8(out, cp);
  }

  // Reads four hex digits at p_ for the \u escape starting at `at`.
  std::uint32_t hex4(const char* at) {
    std::uint32_t cp = 0;
    for (int i = 0; i < 4; ++i) {
      // The end of the text counts as a bad digit, so p_ is never read past it.
      const int d = p_ == end_ ? -1 : hex_digit(*p_);
      if (d < 0) fail(at, "expected four hex digits after \\u");
      cp = cp << 4 | static_cast<std::uint32_t>(d);
      ++p_;
    }
    return cp;
  }

  // Checks the JSON grammar and gathers digits in one pass, then computes the result directly
  // where that is exact and leaves the rest to from_chars. For 12.5e1 the mantissa is 125 and the
  // scale 1 - 1 = 0, giving 125.
  double number() {
    const char* start = p_;
    const char* q = p_;
    const bool negative = *q == '-';
    if (negative) ++q;
    const char* int_begin = q;
    if (q == end_ || !is_digit(*q)) fail(q, "expected a digit, found " + found(q));
    if (*q == '0' && q + 1 != end_ && is_digit(q[1])) fail(start, "leading zeros are not allowed in numbers");
    // The digits as one integer; it wraps past 19 digits, which the fast path below then refuses.
    std::uint64_t mantissa = 0;
    for (; q != end_ && is_digit(*q); ++q) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*q - '0');
    const char* int_end = q;
    long fraction_digits = 0;
    if (q != end_ && *q == '.') {
      ++q;
      if (q == end_ || !is_digit(*q)) fail(q, "expected a digit after '.', found " + found(q));
      for (; q != end_ && is_digit(*q); ++q, ++fraction_digits) {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*q - '0');
      }
    }
    const char* frac_end = q;
    long exponent = 0;
    if (q != end_ && (*q == 'e' || *q == 'E')) {
      ++q;
      bool negative_exponent = false;
      if (q != end_ && (*q == '+' || *q == '-')) negative_exponent = *q++ == '-';
      if (q == end_ || !is_digit(*q)) fail(q, "expected a digit in the exponent, found " + found(q));
      // The cap keeps a very long exponent from overflowing while leaving it far outside the range
      // of a double.
      for (; q != end_ && is_digit(*q); ++q) exponent = std::min(exponent * 10 + (*q - '0'), 1L << 20);
      if (negative_exponent) exponent = -exponent;
    }
    p_ = q;
    // Exact when the integer and the power of ten are both exact doubles: one correctly rounded operation.
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // Zeros count too: 0.001 has four digits, mantissa 1 and scale -3.
    const long digits = (int_end - int_begin) + fraction_digits;
    const long scale = exponent - fraction_digits;
    if (digits <= 19 && mantissa <= (std::uint64_t{1} << 53) && scale >= -22 && scale <= 22) {
      double m = static_cast<double>(mantissa);
      // Divides for negative scales because powers such as 0.1 are not exact doubles; 0.1 is
      // computed as 1 / 10, with a single rounding.
      m = scale < 0 ? m / kPow10[-scale] : m * kPow10[scale];
      // The sign is applied last, so "-0" gives negative zero.
      return negative ? -m : m;
    }
    double out = 0;
    const auto r = std::from_chars(start, q, out);
    // from_chars reports too large and too small alike and leaves out untouched, so the two are
    // told apart here: 1e400 fails, while 1e-400 becomes zero.
    if (r.ec == std::errc::result_out_of_range) {
      if (!underflows(int_begin, int_end, frac_end, exponent)) fail(start, "number out of range");
      return negative ? -0.0 : 0.0;
    }
    return out;
  }

  // Whether an out-of-range number is tiny rather than huge: the decimal exponent of its first nonzero
  // digit is negative.
  static bool underflows(const char* int_begin, const char* int_end, const char* frac_end, long exponent) {
    const char* d = int_begin;
    while (d != frac_end && (*d == '0' || *d == '.')) ++d;
    // 1234 gives 3 and 0.001 gives -3, the power of ten of the first nonzero digit before the
    // exponent is added.
    const long position = d < int_end ? int_end - d - 1 : -(d - int_end);
    return position + exponent < 0;
  }

  const char* begin_;
  const char* p_;
  const char* end_;
  int line_ = 1;
  std::vector<Value> items_;
  std::vector<Value::Member> members_;
  std::vector<const char*> key_at_;
};

// The returned tree owns its strings, so the text need only last for the call.
Value parse(std::string_view text) {
  return Parser(text).document();
}

// Returns a JSON string literal that is valid UTF-8 whatever bytes s holds. Well-formed text
// parses back to the same string.
std::string quote(std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  const Byte* p = reinterpret_cast<const Byte*>(s.data());
  const Byte* end = p + s.size();
  while (p != end) {
    const Byte c = *p;
    if (kPlain[c]) {
      out += static_cast<char>(c);
      ++p;
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          // The remaining control bytes are below 0x20, so the first two hex digits are always
          // zero.
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else if (const std::size_t n = utf8_length(p, end)) {
          out.append(reinterpret_cast<const char*>(p), n);
          p += n;
          // Skips the shared step at the bottom, as p has already passed the whole sequence.
          continue;
        } else {
          // Each bad byte becomes one U+FFFD, so FF FE gives two, and reading resumes at the very
          // next byte.
          out += "\xEF\xBF\xBD";
        }
    }
    ++p;
  }
  out += '"';
  return out;
}

}  // namespace ps::json

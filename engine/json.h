// A strict JSON reader whose every value remembers the line it starts on, so content errors can name it.
#pragma once

#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ps::json {

enum class Type { Null, Bool, Number, String, Array, Object };

const char* type_name(Type type);

// Wrong-type access on a value; what() is "line L: expected <type>, found <type>".
struct TypeError : std::runtime_error {
  TypeError(int line, Type expected, Type found);
  int line;
};

// A malformed document; what() is "line L, column C: <reason>". Columns count characters from 1.
struct ParseError : std::runtime_error {
  ParseError(int line, int column, std::string reason);
  int line;
  int column;
  std::string reason;
};

class Parser;

// One immutable node of a parsed document.
class Value {
 public:
  using Array = std::vector<Value>;
  using Member = std::pair<std::string, Value>;
  using Object = std::vector<Member>;

  Value() noexcept : type_(Type::Null) {}
  Value(const Value& other);
  Value(Value&& other) noexcept : type_(other.type_), line_(other.line_) { take(std::move(other)); }
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;
  ~Value() {
    if (type_ >= Type::String) destroy();
  }

  Type type() const { return type_; }
  int line() const { return line_; }
  std::string type_name() const { return json::type_name(type_); }

  bool is_null() const { return type_ == Type::Null; }
  bool is_bool() const { return type_ == Type::Bool; }
  bool is_number() const { return type_ == Type::Number; }
  bool is_string() const { return type_ == Type::String; }
  bool is_array() const { return type_ == Type::Array; }
  bool is_object() const { return type_ == Type::Object; }

  // Each throws TypeError (naming this value's line) when the value has another type.
  bool as_bool() const {
    expect(Type::Bool);
    return bool_;
  }
  double as_number() const {
    expect(Type::Number);
    return number_;
  }
  const std::string& as_string() const {
    expect(Type::String);
    return string_;
  }
  const Array& items() const {
    expect(Type::Array);
    return array_;
  }
  // Members in file order.
  const Object& members() const {
    expect(Type::Object);
    return object_;
  }
  // The member named key, or nullptr; throws TypeError on a non-object.
  const Value* find(std::string_view key) const;

 private:
  friend class Parser;

  Value(bool b, int line) : bool_(b), type_(Type::Bool), line_(line) {}
  Value(double n, int line) : number_(n), type_(Type::Number), line_(line) {}
  Value(std::string&& s, int line) : string_(std::move(s)), type_(Type::String), line_(line) {}
  Value(Array&& a, int line) : array_(std::move(a)), type_(Type::Array), line_(line) {}
  Value(Object&& o, int line) : object_(std::move(o)), type_(Type::Object), line_(line) {}

  void expect(Type type) const {
    if (type_ != type) throw TypeError(line_, type, type_);
  }
  void destroy() noexcept;
  // Builds this value's payload from other's (same type_ already set), copying or moving as V says.
  template <class V>
  void take(V&& other) {
    switch (type_) {
      case Type::Null:
        break;
      case Type::Bool:
        bool_ = other.bool_;
        break;
      case Type::Number:
        number_ = other.number_;
        break;
      case Type::String:
        new (&string_) std::string(std::forward<V>(other).string_);
        break;
      case Type::Array:
        new (&array_) Array(std::forward<V>(other).array_);
        break;
      case Type::Object:
        new (&object_) Object(std::forward<V>(other).object_);
        break;
    }
  }

  // A hand-made tagged union: moves and destruction of scalars stay branch-cheap while parsing.
  union {
    bool bool_;
    double number_;
    std::string string_;
    Array array_;
    Object object_;
  };
  Type type_;
  int line_ = 0;
};

// Nesting of arrays and objects deeper than this is rejected rather than risking the stack.
inline constexpr int kMaxDepth = 256;

// Parses one whole document (RFC 8259, strictly). Rejected: trailing text after the value, duplicate
// member names in one object, nesting beyond kMaxDepth, invalid UTF-8 (raw or as escaped surrogates),
// control characters in strings, leading zeros, NaN/Infinity and numbers too large for a double.
// Accepted: one leading UTF-8 byte order mark, which is skipped. Lines are counted at '\n'.
Value parse(std::string_view text);

// s as a JSON string literal with quotes and escapes; invalid UTF-8 becomes U+FFFD so the output always
// parses.
std::string quote(std::string_view s);

}  // namespace ps::json

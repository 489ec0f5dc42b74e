// A strict JSON reader whose every value remembers the line it starts on, so content errors can name it.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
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

  Value() = default;

  Type type() const { return static_cast<Type>(data_.index()); }
  int line() const { return line_; }
  std::string type_name() const { return json::type_name(type()); }

  bool is_null() const { return type() == Type::Null; }
  bool is_bool() const { return type() == Type::Bool; }
  bool is_number() const { return type() == Type::Number; }
  bool is_string() const { return type() == Type::String; }
  bool is_array() const { return type() == Type::Array; }
  bool is_object() const { return type() == Type::Object; }

  // Each throws TypeError (naming this value's line) when the value has another type.
  bool as_bool() const { return get<bool>(Type::Bool); }
  double as_number() const { return get<double>(Type::Number); }
  const std::string& as_string() const { return get<std::string>(Type::String); }
  const Array& items() const { return get<Array>(Type::Array); }
  // Members in file order.
  const Object& members() const { return get<Object>(Type::Object); }
  // The member named key, or nullptr; throws TypeError on a non-object.
  const Value* find(std::string_view key) const;

 private:
  friend class Parser;

  template <typename T>
  Value(T data, int line) : data_(std::move(data)), line_(line) {}

  template <typename T>
  const T& get(Type expected) const {
    if (const T* v = std::get_if<T>(&data_)) return *v;
    throw TypeError(line_, expected, type());
  }

  // Alternatives in the order of Type, so the index is the type.
  std::variant<std::monostate, bool, double, std::string, Array, Object> data_;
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

// The JSON reader under every scene and settings file: parsed or refused, and quoted strings read back.
#include <string>

#include "engine/json.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

void check_strings(const ps::json::Value& v) {
  switch (v.type()) {
    case ps::json::Type::String:
      if (ps::json::parse(ps::json::quote(v.as_string())).as_string() != v.as_string())
        ps::fuzz::finding("a string does not read back the same after quoting");
      break;
    case ps::json::Type::Array:
      for (const auto& item : v.items()) check_strings(item);
      break;
    case ps::json::Type::Object:
      for (const auto& [key, item] : v.members()) check_strings(item);
      break;
    default:
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Any text quotes into a literal that parses.
  const std::string_view text = ps::fuzz::as_text(data, size);
  ps::json::parse(ps::json::quote(text));
  try {
    check_strings(ps::json::parse(text));
  } catch (const ps::json::ParseError& e) {
    if (e.line < 1 || e.column < 1)
      ps::fuzz::finding(std::string("parse error without a place: ") + e.what());
  }
  return 0;
}

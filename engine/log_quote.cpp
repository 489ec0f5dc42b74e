/*
 * Escapes text byte by byte so that it stays on one log line. Both public functions share one test
 * for two-byte C1 controls, and other bytes from 0x80 up pass through unchanged.
 */
#include "engine/log_quote.h"

#include <cstdio>

namespace ps {
namespace {

bool c1_at(std::string_view text, std::size_t at) {
  return at + 1 < text.size() && static_cast<unsigned char>(text[at]) == 0xC2 &&
         static_cast<unsigned char>(text[at + 1]) >= 0x80 && static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

}  // namespace

bool control_character_at(std::string_view text, std::size_t at) {
  // Unsigned, or bytes from 0x80 up could compare as negative and count as controls. The caller
  // must keep at below text.size().
  unsigned char c = static_cast<unsigned char>(text[at]);
  return c < 0x20 || c == 0x7F || c1_at(text, at);
}

std::string quoted_for_log(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    char buf[8];
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c1_at(text, i)) {
      std::snprintf(buf, sizeof buf, "\\u00%02X", static_cast<unsigned char>(text[++i]));
      out += buf;
    } else if (control_character_at(text, i)) {
      std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace ps

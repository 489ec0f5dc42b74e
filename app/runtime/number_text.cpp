/*
 * Converts between numbers and text with std::from_chars and std::to_chars, which ignore the
 * locale.
 */
#include "app/runtime/number_text.h"

#include <charconv>
#include <cmath>

namespace ps {

std::optional<double> read_number(std::string_view text) {
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The end check refuses trailing text: "1.5x" parses as 1.5 but stops before the x. isfinite
  // refuses "inf" and "nan", which from_chars accepts.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

std::string fixed_number(double v, int decimals) {
  char buf[400];  // the largest double in fixed notation has 309 digits before the point
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  // Too many decimals for the buffer fall back to the shortest exact form.
  return r.ec == std::errc() ? std::string(buf, r.ptr) : exact_number(v);
}

std::string exact_number(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace ps

// std::to_chars and std::from_chars for double where the C++ library lacks them (emscripten's libc++ has
// only the integer ones): force-included into every C++ file of the browser build, so the game's sources
// stay the same. The page has only the "C" locale, so the C library's conversions never see a decimal comma.
#pragma once

#include <charconv>
#include <version>

#if defined(_LIBCPP_VERSION) && !defined(__cpp_lib_to_chars)

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

_LIBCPP_BEGIN_NAMESPACE_STD

namespace ps_float_charconv {

inline to_chars_result copy_out(char* first, char* last, const char* text, int n) {
  if (n < 0 || n > last - first) return {last, errc::value_too_large};
  std::memcpy(first, text, static_cast<std::size_t>(n));
  return {first + n, errc{}};
}

inline std::string printed(const char* format, int precision, double v) {
  const int n = std::snprintf(nullptr, 0, format, precision, v);
  std::string s(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  std::snprintf(s.data(), s.size() + 1, format, precision, v);
  return s;
}

// The length of the longest prefix from_chars would read as a number: [-] digits [. digits] [e [+-] digits],
// at least one digit before the exponent; or inf, infinity, nan (any case).
inline std::size_t number_prefix(const char* p, const char* last) {
  const char* s = p;
  if (s < last && *s == '-') ++s;
  auto word = [&](const char* w) {
    const std::size_t n = std::strlen(w);
    if (static_cast<std::size_t>(last - s) < n) return false;
    for (std::size_t i = 0; i < n; ++i)
      if ((s[i] | 0x20) != w[i]) return false;
    return true;
  };
  if (word("infinity")) return static_cast<std::size_t>(s + 8 - p);
  if (word("inf") || word("nan")) return static_cast<std::size_t>(s + 3 - p);
  const char* digits = s;
  while (s < last && *s >= '0' && *s <= '9') ++s;
  bool any = s > digits;
  if (s < last && *s == '.') {
    const char* frac = ++s;
    while (s < last && *s >= '0' && *s <= '9') ++s;
    any = any || s > frac;
  }
  if (!any) return 0;
  if (s < last && (*s == 'e' || *s == 'E')) {
    const char* e = s + 1;
    if (e < last && (*e == '+' || *e == '-')) ++e;
    const char* exp_digits = e;
    while (e < last && *e >= '0' && *e <= '9') ++e;
    if (e > exp_digits) s = e;
  }
  return static_cast<std::size_t>(s - p);
}

}  // namespace ps_float_charconv

inline to_chars_result to_chars(char* first, char* last, double v, chars_format fmt, int precision) {
  const char* format = fmt == chars_format::fixed        ? "%.*f"
                       : fmt == chars_format::scientific ? "%.*e"
                       : fmt == chars_format::hex        ? "%.*a"
                                                         : "%.*g";
  const std::string s = ps_float_charconv::printed(format, precision, v);
  return ps_float_charconv::copy_out(first, last, s.data(), static_cast<int>(s.size()));
}

// The shortest text that reads back as the same double, fixed or scientific, whichever is shorter (fixed
// on a tie), as the standard asks.
inline to_chars_result to_chars(char* first, char* last, double v) {
  if (!std::isfinite(v) || v == 0) return to_chars(first, last, v, chars_format::general, 1);
  int digits = 1;
  std::string sci;
  for (; digits <= 17; ++digits) {
    sci = ps_float_charconv::printed("%.*e", digits - 1, v);
    if (std::strtod(sci.c_str(), nullptr) == v) break;
  }
  const int exponent = std::atoi(sci.c_str() + sci.find('e') + 1);
  std::string fixed =
      ps_float_charconv::printed("%.*f", digits - 1 - exponent > 0 ? digits - 1 - exponent : 0, v);
  if (std::strtod(fixed.c_str(), nullptr) != v) fixed.clear();
  const std::string& best = !fixed.empty() && fixed.size() <= sci.size() ? fixed : sci;
  return ps_float_charconv::copy_out(first, last, best.data(), static_cast<int>(best.size()));
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  const std::size_t n = ps_float_charconv::number_prefix(first, last);
  if (n == 0) return {first, errc::invalid_argument};
  const std::string text(first, n);
  errno = 0;
  const double v = std::strtod(text.c_str(), nullptr);
  if (errno == ERANGE) return {first + n, errc::result_out_of_range};
  value = v;
  return {first + n, errc{}};
}

_LIBCPP_END_NAMESPACE_STD

#endif

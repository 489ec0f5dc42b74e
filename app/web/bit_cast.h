// std::bit_cast for the browser build: emscripten's libc++ (3.1.6) has <bit> without it. Force-included into
// every C++ file of the web tree, so the game's sources use it as they are.
#pragma once

#include <type_traits>
#include <version>

#if !defined(__cpp_lib_bit_cast)
namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

}  // namespace std
#endif

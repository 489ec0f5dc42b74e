// The keys the game reads, by name: a script or a recording that names another one is refused.
#pragma once

#include <array>
#include <string_view>

namespace ps::keys {

inline constexpr std::string_view kRight = "right";  // runs, as the hold control does
inline constexpr std::string_view kLeft = "left";    // steps back
inline constexpr std::array<std::string_view, 2> kAll{kRight, kLeft};

inline bool known(std::string_view name) {
  for (std::string_view k : kAll)
    if (k == name) return true;
  return false;
}

}  // namespace ps::keys

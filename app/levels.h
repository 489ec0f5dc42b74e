// How many levels the race scene holds; the runner checks level numbers against it.
#pragma once

namespace ps {

inline constexpr int kLevelCount = 51;

}  // namespace ps

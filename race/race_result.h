// The race's one result: the first runner across the finish line decides it, and nothing decides it again.
#pragma once

#include <optional>

namespace ps {

enum class RaceSide { Player, Opponent };

class RaceResult {
 public:
  // A race scene starts: no result yet.
  static void reset() { winner_.reset(); }
  // A runner of `side` crossed the line. True when that side won: it decided the race now or earlier.
  static bool cross(RaceSide side) {
    if (!winner_) winner_ = side;
    return *winner_ == side;
  }
  static bool decided() { return winner_.has_value(); }
  static std::optional<RaceSide> winner() { return winner_; }

 private:
  static inline std::optional<RaceSide> winner_;
};

}  // namespace ps

// The race's phase, one value: waiting for its start, running, decided by the first runner across the
// finish line (won or lost for the player; nothing decides it again), and finished once its win or lose
// panel shows.
#pragma once

#include <optional>

namespace ps {

enum class RaceSide { Player, Opponent };

enum class RacePhase { Waiting, Running, Won, Lost, FinishedWon, FinishedLost };

class RaceResult {
 public:
  // A race scene starts: waiting for its start control.
  static void reset() { phase_ = RacePhase::Waiting; }
  // The start control was pressed.
  static void start() {
    if (phase_ == RacePhase::Waiting) phase_ = RacePhase::Running;
  }
  // A runner of `side` crossed the line. True when that side won: it decided the race now or earlier.
  static bool cross(RaceSide side) {
    if (!decided()) phase_ = side == RaceSide::Player ? RacePhase::Won : RacePhase::Lost;
    return winner() == side;
  }
  // The decided race's panel shows.
  static void finish() {
    if (phase_ == RacePhase::Won) phase_ = RacePhase::FinishedWon;
    if (phase_ == RacePhase::Lost) phase_ = RacePhase::FinishedLost;
  }

  static RacePhase phase() { return phase_; }
  static bool decided() { return winner().has_value(); }
  static bool finished() { return phase_ == RacePhase::FinishedWon || phase_ == RacePhase::FinishedLost; }
  static std::optional<RaceSide> winner() {
    if (phase_ == RacePhase::Won || phase_ == RacePhase::FinishedWon) return RaceSide::Player;
    if (phase_ == RacePhase::Lost || phase_ == RacePhase::FinishedLost) return RaceSide::Opponent;
    return std::nullopt;
  }

 private:
  static inline RacePhase phase_ = RacePhase::Waiting;
};

}  // namespace ps

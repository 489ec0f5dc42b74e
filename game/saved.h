// Every saved key, declared once with its type, what an absent key reads and the range of sound values.
#pragma once

#include <limits>
#include <optional>
#include <string>

namespace ps {

class Engine;

struct IntRange {
  int lo;
  int hi;
};

// How a stored int outside what the game writes is read.
enum class Outside {
  Nearest,   // the nearest value the game writes
  Zero,      // 0: a choice that only exactly 1 makes
  AsStored,  // the value itself, for a reader that tells its own values apart
};

template <class T>
struct Saved;

template <>
struct Saved<int> {
  std::string key;
  int absent = 0;
  // The values the game writes, where it writes any: every stored value outside (or text) gets one warning
  // line per key and value, and is read as `outside` says.
  std::optional<IntRange> range{};
  Outside outside = Outside::Nearest;

  // The stored value as read, with its warning line.
  int read(Engine& e) const;
  // As stored, in range or not; `absent` when absent or text (warned; 0 for a consent).
  int stored(Engine& e) const;
  // What a stored int reads as.
  int read_as(int value) const;
  void write(Engine& e, int value) const;
  bool present(Engine& e) const;
};

template <>
struct Saved<std::string> {
  std::string key;
  std::string absent{};

  std::string read(Engine& e) const;
  void write(Engine& e, const std::string& value) const;
  bool present(Engine& e) const;
};

namespace saved {

constexpr IntRange kFlag{0, 1};
constexpr IntRange kCash{0, std::numeric_limits<int>::max()};  // a win's add stops at the top

// Any value but 1 leaves the sound as it was.
inline const Saved<int> kSound{"sound", 0, kFlag, Outside::AsStored};          // 0 sound on, 1 off
inline const Saved<int> kUnlockLevel{"unlock_level", 0, IntRange{0, 49}};      // highest choosable level
inline const Saved<int> kSelectedLevel{"selected_level", 0, IntRange{0, 50}};  // nobody reads it
inline const Saved<int> kSelectedCar{"SelectedCar", 0, IntRange{0, 3}};  // store order; see selected_car
inline const Saved<int> kTotalCash{"TotalCash", 0, kCash};
inline const Saved<int> kCheckPoint{"CheckPoint", 0,
                                    kFlag};  // 1 once a checkpoint is passed; nobody reads it
inline const Saved<std::string> kGetReward{"GetReward", ""};  // "true" after a paid rewarded video
// Read for a log line only; nothing writes it.
inline const Saved<int> kPurchasedCar{"PurchasedCar", 0};

// The privacy choices (1 yes, 0 no), written by the privacy panel. Absent, ads are non-personalised and
// analytics is collected, as the game did before there was a choice. A consent is given only by exactly 1.
inline const Saved<int> kPersonalisedAds{"consent_personalised_ads", 0, kFlag, Outside::Zero};
inline const Saved<int> kChildDirected{"consent_child_directed", 0, kFlag};
inline const Saved<int> kUnderAgeOfConsent{"consent_under_age", 0, kFlag};
inline const Saved<int> kAnalyticsAllowed{"consent_analytics", 1, kFlag, Outside::Zero};

// Our own per-level records, beside the keys above (game/level_record.h reads and writes them together).
// Level i's best finishing time in milliseconds of race time, 0 or absent when never finished.
Saved<int> best_time(int level);
// Level i's stars ever earned, one bit each (level_record.h).
Saved<int> stars(int level);
// Level i's ghost: the best run's track, as ghost_track.h writes it.
Saved<std::string> ghost(int level);
// 1 shows the ghost of the best run in a race, 0 hides it.
inline const Saved<int> kGhostsShown{"ghosts_shown", 1, IntRange{0, 1}};

// Item i's owned key, "PurchasedCar" followed directly by i in decimal: 1 = owned, anything else not.
Saved<int> purchased_car(int item);

// The runner the race uses: "SelectedCar" nearest in range, or runner 0 (always owned) when that one is not
// owned; one warning line for each stored value that is not used as it is.
int selected_car(Engine& e);

// A fresh launch warns again about the values it reads (one of the class-wide resets).
void forget_warnings();

}  // namespace saved
}  // namespace ps

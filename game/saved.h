// Every saved key, declared once with its type, what an absent key reads and the range of sound values.
#pragma once

#include <optional>
#include <string>

namespace ps {

class Engine;

struct IntRange {
  int lo;
  int hi;
};

template <class T>
struct Saved;

template <>
struct Saved<int> {
  std::string key;
  int absent = 0;
  // Where the game has one; a stored value outside it is read as the nearest value inside.
  std::optional<IntRange> range{};

  // The stored value nearest in range, with one warning line for each out-of-range value the store holds.
  int read(Engine& e) const;
  // As stored (`absent` when absent), out of range or not.
  int stored(Engine& e) const;
  int nearest_in_range(int value) const;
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

// Any value but 1 leaves the sound as it was, so "sound" has no range.
inline const Saved<int> kSound{"sound", 0};                                // 0 sound on, 1 off
inline const Saved<int> kUnlockLevel{"unlock_level", 0, IntRange{0, 49}};  // highest choosable level
inline const Saved<int> kSelectedLevel{"selected_level", 0};             // last level chosen; nobody reads it
inline const Saved<int> kSelectedCar{"SelectedCar", 0, IntRange{0, 3}};  // store order; see selected_car
inline const Saved<int> kTotalCash{"TotalCash", 0};
inline const Saved<int> kCheckPoint{"CheckPoint", 0};  // 1 once a checkpoint is passed; nobody reads it
inline const Saved<std::string> kGetReward{"GetReward", ""};  // "true" after a paid rewarded video
// Read for a log line only; nothing writes it.
inline const Saved<int> kPurchasedCar{"PurchasedCar", 0};

// The privacy choices (1 yes, 0 no), written by the privacy panel. Absent, ads are non-personalised and
// analytics is collected, as the game did before there was a choice.
inline const Saved<int> kPersonalisedAds{"consent_personalised_ads", 0, IntRange{0, 1}};
inline const Saved<int> kChildDirected{"consent_child_directed", 0, IntRange{0, 1}};
inline const Saved<int> kUnderAgeOfConsent{"consent_under_age", 0, IntRange{0, 1}};
inline const Saved<int> kAnalyticsAllowed{"consent_analytics", 1, IntRange{0, 1}};

// Item i's owned key, "PurchasedCar" followed directly by i in decimal: 1 = owned, anything else not.
Saved<int> purchased_car(int item);

// The runner the race uses: "SelectedCar" nearest in range, or runner 0 (always owned) when that one is not
// owned; one warning line for each stored value that is not used as it is.
int selected_car(Engine& e);

// A fresh launch warns again about the values it reads (one of the class-wide resets).
void forget_warnings();

}  // namespace saved
}  // namespace ps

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

template <class T>
struct Saved;

template <>
struct Saved<int> {
  std::string key;
  int absent = 0;
  std::optional<IntRange> range{};

  int read(Engine& e) const;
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

inline const Saved<int> kSound{"sound", 0, IntRange{0, 1}};                    // 0 sound on, 1 off
inline const Saved<int> kUnlockLevel{"unlock_level", 0, IntRange{0, 49}};      // highest choosable level
inline const Saved<int> kSelectedLevel{"selected_level", 0, IntRange{0, 50}};  // last level chosen
inline const Saved<int> kSelectedCar{"SelectedCar", 0, IntRange{0, 3}};  // the runner raced, store order
inline const Saved<int> kTotalCash{"TotalCash", 0, IntRange{0, std::numeric_limits<int>::max()}};
inline const Saved<int> kCheckPoint{"CheckPoint", 0, IntRange{0, 1}};  // 1 once a checkpoint is passed
inline const Saved<std::string> kGetReward{"GetReward", ""};           // "true" after a paid rewarded video
// Read for a log line only; nothing writes it.
inline const Saved<int> kPurchasedCar{"PurchasedCar", 0};

// Item i's owned key, "PurchasedCar" followed directly by i in decimal: 1 = owned, anything else not.
Saved<int> purchased_car(int item);

}  // namespace saved
}  // namespace ps

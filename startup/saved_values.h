// Every saved key in one place, and the two process-wide values that carry the menu's choices into a race.
#pragma once

#include <string>
#include <string_view>

#include "engine/statics.h"

namespace ps::saved {

inline constexpr std::string_view kSound = "sound";               // int: 0 sound on, 1 off
inline constexpr std::string_view kUnlockLevel = "unlock_level";  // int: highest choosable level, at most 49
inline constexpr std::string_view kSelectedLevel = "selected_level";  // int: last level chosen in the menu
inline constexpr std::string_view kSelectedCar = "SelectedCar";       // int: the runner raced, 0..3
inline constexpr std::string_view kPurchasedCar = "PurchasedCar";     // prefix; the bare key is only logged
inline constexpr std::string_view kTotalCash = "TotalCash";           // int
inline constexpr std::string_view kCheckPoint = "CheckPoint";         // int: 1 once a checkpoint is passed
inline constexpr std::string_view kGetReward = "GetReward";  // string: "true" after a paid rewarded video

// "PurchasedCar" followed directly by the decimal item index: "PurchasedCar3".
inline std::string purchased_car(int item) {
  return std::string(kPurchasedCar) + std::to_string(item);
}

}  // namespace ps::saved

namespace ps {

// Class-wide fields of the menu manager; they live for the whole process. The reset sits in the header so
// that every program using the fields registers it, whichever of its units the linker keeps.
struct MenuStatics {
  static inline int CurrentLevel = 0;  // 0-based level index, 0..50
  static inline bool IsSound = true;

 private:
  static inline const StaticReset reset_{[] {
    CurrentLevel = 0;
    IsSound = true;
  }};
};

}  // namespace ps

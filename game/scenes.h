// The game's three scenes: the index the engine loads them by, their name and their file in the content
// folder.
#pragma once

#include <array>
#include <string_view>

namespace ps::scenes {

struct Scene {
  int index;
  std::string_view name;
  std::string_view file;
};

inline constexpr Scene kSplash{0, "Splash", "splash.json"};
inline constexpr Scene kMainMenu{1, "MainMenu", "main_menu.json"};
inline constexpr Scene kRace{2, "Race", "race.json"};

// In index order.
inline constexpr std::array<Scene, 3> kAll{kSplash, kMainMenu, kRace};

}  // namespace ps::scenes

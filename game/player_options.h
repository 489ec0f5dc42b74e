// The player's options (sound levels, vibration, reduced motion, larger text, fullscreen), read by the
// race's presentation, the sound player and the options panel; saved under our own keys.
#pragma once

#include "game/saved.h"

namespace ps {

class Engine;

struct PlayerOptions {
  static constexpr int kFullVolume = 100;
  int music_volume = kFullVolume;    // percent, for the looped sources
  int effects_volume = kFullVolume;  // percent, for everything that plays once
  bool vibration = true;             // false: nothing vibrates
  bool reduced_motion = false;       // true: no camera shake, fewer particles
  bool larger_text = false;          // true: the UI's text is drawn larger
  bool fullscreen = false;           // the platform's own state (the window or the page)
  bool operator==(const PlayerOptions&) const = default;
};

namespace saved {
inline constexpr IntRange kPercent{0, 100};
inline const Saved<int> kMusicVolume{"option_music_volume", PlayerOptions::kFullVolume, kPercent};
inline const Saved<int> kEffectsVolume{"option_effects_volume", PlayerOptions::kFullVolume, kPercent};
inline const Saved<int> kVibration{"option_vibration", 1, kFlag};
inline const Saved<int> kReducedMotion{"option_reduced_motion", 0, kFlag};
inline const Saved<int> kLargerText{"option_larger_text", 0, kFlag};
}  // namespace saved

// Cheap enough for every frame: a few look-ups in the store's memory and the device.
PlayerOptions player_options(Engine& e);
// The saved ones in one batch; fullscreen is handed to the device when it differs.
void write_player_options(Engine& e, const PlayerOptions& o);

}  // namespace ps

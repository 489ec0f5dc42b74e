/*
 * Gathers the options from two places: the saved values, and the device for fullscreen, which is
 * never saved here.
 */
#include "game/player_options.h"

#include "engine/engine.h"
#include "engine/prefs.h"

namespace ps {

PlayerOptions player_options(Engine& e) {
  PlayerOptions o;
  o.music_volume = saved::kMusicVolume.read(e);
  o.effects_volume = saved::kEffectsVolume.read(e);
  o.vibration = saved::kVibration.read(e) == 1;
  o.reduced_motion = saved::kReducedMotion.read(e) == 1;
  o.larger_text = saved::kLargerText.read(e) == 1;
  o.fullscreen = e.device().fullscreen();
  return o;
}

void write_player_options(Engine& e, const PlayerOptions& o) {
  {
    Prefs::Batch batch(e.prefs());
    saved::kMusicVolume.write(e, o.music_volume);
    saved::kEffectsVolume.write(e, o.effects_volume);
    saved::kVibration.write(e, o.vibration ? 1 : 0);
    saved::kReducedMotion.write(e, o.reduced_motion ? 1 : 0);
    saved::kLargerText.write(e, o.larger_text ? 1 : 0);
  }
  // Compared first so that a write meant for another option makes no call to the device. It stands
  // outside the batch, which covers only the saved values and ends with the block above.
  if (o.fullscreen != e.device().fullscreen()) e.device().set_fullscreen(o.fullscreen);
}

}  // namespace ps

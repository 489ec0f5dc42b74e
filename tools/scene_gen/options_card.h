// The options panel both the menu and the race scene carry: a card of the player's options over the panel
// it was opened from.
#pragma once

#include <string>

#include "tools/scene_gen/scene_obj.h"

namespace ps::gen {

// Where the card stands, in reference pixels from the screen's middle: its middle on a wide screen and its
// top on an upright one.
struct CardSpot {
  float x = 0;
  float y = 0;
  float tall_top = 0;
};

// `from`: the panel it opens over; `backdrop`: that scene's panel opacity; `click`: its click sound's call.
Obj options_panel(const std::string& from, float backdrop, const Json& click, CardSpot at);

}  // namespace ps::gen

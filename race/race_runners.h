// The race's runners as the controller holds them, the player's first, and what the feedback asks of them.
#pragma once

#include <array>

#include "race/game_manager.h"

namespace ps {

// The player's runner, then opponents 1 to 3; a slot the race does not use is empty.
std::array<GameObject*, 4> race_runners(const GameManager& gm);

// On the ground after an obstacle (the opponents' and the player's knocked-down states); false for none.
bool knocked_down(const GameObject* runner);

// Running: under the player's hold or along its own path.
bool running(const GameObject* runner);

// True on the frame a condition turns true.
class Rise {
 public:
  bool operator()(bool now) {
    const bool rose = now && !was_;
    was_ = now;
    return rose;
  }

 private:
  bool was_ = false;
};

}  // namespace ps

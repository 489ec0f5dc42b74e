// The class-wide state of the shared contracts, reset by every game folder that uses them.
#pragma once

namespace ps {

// Installs the resets of the chosen level and of the saved values already warned about.
void register_game_resets();

}  // namespace ps

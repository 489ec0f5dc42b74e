#include "frontend/next_race.h"

#include <string>

#include "engine/engine.h"
#include "frontend/menu_manager.h"
#include "game/saved.h"

namespace ps {

void NextRace::reflect(TypeBuilder<NextRace>& b) {
  b.field("manager", &NextRace::manager)
      .field("button", &NextRace::button)
      .field("caption", &NextRace::caption)
      .op("go", &NextRace::go);
}

void NextRace::on_enable() {
  button->set_active(saved::kTotalCash.present(engine()));
  caption->text = "Race level " + std::to_string(saved::kUnlockLevel.read(engine()) + 1);
}

// The menu panel leaves as the level select would for the loading screen.
void NextRace::go() {
  game_object().set_active(false);
  manager->load_level(saved::kUnlockLevel.read(engine()));
}

}  // namespace ps

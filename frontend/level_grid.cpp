#include "frontend/level_grid.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/level_record.h"
#include "game/saved.h"
#include "game/star_look.h"

namespace ps {

int LevelGrid::next_level(int unlocked, bool unlocked_finished) {
  return unlocked_finished ? -1 : unlocked;
}

std::string LevelGrid::ghosts_caption(bool shown) {
  return shown ? "Ghost: On" : "Ghost: Off";
}

void LevelGrid::on_start() {
  int unlocked = saved::kUnlockLevel.read(engine());
  auto levels = static_cast<int>(marks.size());
  bool unlocked_finished = false;
  for (int i = 0; i < levels; ++i) {
    LevelRecord record = read_record(engine(), i);
    if (i == unlocked) unlocked_finished = record.finished();
    for (int k = 0; k < star::kCount; ++k) {
      Image& star = *at(stars, static_cast<long long>(i * star::kCount + k));
      star.game_object().set_active(record.finished());
      show_star(star, record.stars & (1 << k));
    }
  }
  int next = next_level(unlocked, unlocked_finished);
  for (int i = 0; i < levels; ++i) marks[static_cast<std::size_t>(i)]->set_active(i == next);
  show_ghost_switch();
}

void LevelGrid::toggle_ghosts() {
  saved::kGhostsShown.write(engine(), saved::kGhostsShown.read(engine()) == 0 ? 1 : 0);
  show_ghost_switch();
}

void LevelGrid::show_ghost_switch() {
  ghosts->text = ghosts_caption(saved::kGhostsShown.read(engine()) != 0);
}

}  // namespace ps

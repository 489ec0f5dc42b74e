/*
 * Both functions take their count from the level catalogue, so lookup and stop must be given the
 * same level; a higher count when stopping would reach fields the lookup never filled.
 */
#include "race/opponents.h"

#include <string>

#include "engine/engine.h"
#include "engine/path.h"
#include "game/tags.h"
#include "race/level_catalogue.h"

namespace ps {

void look_up_opponents(int level, const OpponentFields& fields) {
  int k = levels::opponent_count(level);
  // The index is unchecked, so a catalogue row must not ask for more than three opponents.
  for (int i = 0; i < k; ++i)
    *fields[static_cast<std::size_t>(i)] =
        engine().find_with_tag(tags::kOpponents[static_cast<std::size_t>(i)]);
}

void stop_opponents(int level, const OpponentFields& fields) {
  int k = levels::opponent_count(level);
  for (int i = 0; i < k; ++i)
    fields[static_cast<std::size_t>(i)]->get().require_component<PathFollower>().stop();
}

}  // namespace ps

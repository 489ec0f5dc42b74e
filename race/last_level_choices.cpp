/*
 * Checks the level on every enable: level 49 shows next and upnext, level 50 shows only done.
 */
#include "race/last_level_choices.h"

#include "engine/game_object.h"
#include "game/menu_statics.h"
#include "race/level_catalogue.h"

namespace ps {

void LastLevelChoices::on_enable() {
  bool last = MenuStatics::CurrentLevel >= levels::kLastLevel;
  next->set_active(!last);
  upnext->set_active(!last);
  done->set_active(last);
}

}  // namespace ps

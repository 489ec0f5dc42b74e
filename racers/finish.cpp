#include "racers/finish.h"

#include "engine/engine.h"
#include "engine/path.h"
#include "engine/statics.h"
#include "race/path_input_demo.h"
#include "startup/saved_values.h"

namespace ps {
namespace {
const StaticReset reset_finish_instance{[] { finish::instance = nullptr; }};
}  // namespace

void finish::on_start() {
  player = engine().find_with_tag("Player");
  look_up_opponents(MenuStatics::CurrentLevel, opponents());
}

void finish::on_trigger_enter(GameObject& other) {
  if (other.compare_tag("Player")) stop_opponents(MenuStatics::CurrentLevel, opponents());
  if (other.compare_tag("oppoch1")) {
    player->require_component<PathFollower>().stop();
    player->require_component<PathInputDemo>().set_enabled(false);
  }
  if (other.compare_tag("oppoch2") || other.compare_tag("oppoch3")) {
    player->require_component<PathFollower>().pause(0);
    player->require_component<PathInputDemo>().set_enabled(false);
  }
}

}  // namespace ps

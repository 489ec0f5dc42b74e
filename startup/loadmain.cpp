/*
 * Waits out the splash with a delayed call, then loads the menu by index.
 */
#include "startup/loadmain.h"

#include "engine/engine.h"
#include "game/scenes.h"

namespace ps {

void loadmain::on_start() {
  invoke(&loadmain::LoadNextScene, kSplashSeconds);
}

void loadmain::LoadNextScene() {
  engine().load_scene(scenes::kMainMenu.index);
}

}  // namespace ps

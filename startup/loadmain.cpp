#include "startup/loadmain.h"

#include "engine/engine.h"

namespace ps {

void loadmain::on_start() {
  invoke("LoadNextScene", kSplashSeconds);
}

void loadmain::LoadNextScene() {
  engine().load_scene(1);
}

}  // namespace ps

// LevelSky: on a level's object, the race camera's sky (and with it the fog and the light's ambient) in
// the level's theme once the level is shown. Presentation only.
#pragma once

#include "engine/type_registry.h"
#include "engine/visuals.h"

namespace ps {

class LevelSky : public Component {
 public:
  static constexpr std::string_view kTypeName = "LevelSky";
  static void reflect(TypeBuilder<LevelSky>& b) {
    b.field("camera", &LevelSky::camera).field("colour", &LevelSky::colour);
  }

  CompRef<Camera> camera;
  Vec3 colour{0.55f, 0.75f, 0.95f};

  void on_enable() override;
};

}  // namespace ps

// LevelSky: on a level's object, the race camera's sky (and with it the fog and the light's ambient) and
// the colours of the scenery every level shares (the ground, the distant blocks, the finish gate) in the
// level's theme once the level is shown. Presentation only.
#pragma once

#include <vector>

#include "engine/type_registry.h"
#include "engine/visuals.h"

namespace ps {

class LevelSky : public Component {
 public:
  static constexpr std::string_view kTypeName = "LevelSky";
  static void reflect(TypeBuilder<LevelSky>& b) {
    b.field("camera", &LevelSky::camera)
        .field("colour", &LevelSky::colour)
        .field("tinted", &LevelSky::tinted)
        .field("tints", &LevelSky::tints);
  }

  CompRef<Camera> camera;
  Vec3 colour{0.55f, 0.75f, 0.95f};
  // Object i and everything under it take colour i; an object past the end of `tints` keeps its own.
  std::vector<ObjRef> tinted;
  std::vector<Vec3> tints;

  void on_enable() override;
};

}  // namespace ps

// PurchaseCheer: a short celebration when the store sells a runner — confetti over the model, a chime and
// a caption for a moment of game time. It watches the displayed runner's owned key and changes nothing.
#pragma once

#include "engine/effects.h"
#include "engine/type_registry.h"
#include "frontend/car_selection.h"

namespace ps {

class PurchaseCheer : public Component {
 public:
  static constexpr std::string_view kTypeName = "PurchaseCheer";
  static void reflect(TypeBuilder<PurchaseCheer>& b) {
    b.field("store", &PurchaseCheer::store)
        .field("effect", &PurchaseCheer::effect)
        .field("sound", &PurchaseCheer::sound)
        .field("caption", &PurchaseCheer::caption)
        .op("end_cheer", &PurchaseCheer::end_cheer);
  }

  CompRef<CarSelection> store;
  CompRef<ParticleEffect> effect;
  CompRef<AudioSource> sound;
  ObjRef caption;  // shown for kSeconds of game time after a purchase

  static constexpr float kSeconds = 1.6f;

  void on_enable() override;
  void update() override;
  void end_cheer();

 private:
  int watched_ = -1;  // the runner displayed last frame; -1 right after the store opened
  bool was_owned_ = false;
};

}  // namespace ps

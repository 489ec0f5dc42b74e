// particles: a pickup that plays a burst and its sound when the player runs through it.
#pragma once

#include "engine/effects.h"
#include "engine/type_registry.h"

namespace ps {

class particles : public Component {
 public:
  static constexpr std::string_view kTypeName = "particles";
  static void reflect(TypeBuilder<particles>& b) { b.field("cash", &particles::cash); }

  CompRef<ParticleEffect> cash;  // its object also carries the pickup sound

  void on_start() override;
  void on_trigger_enter(GameObject& other) override;
};

}  // namespace ps

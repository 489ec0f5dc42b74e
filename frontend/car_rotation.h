// Spins its object about its own vertical axis at a steady rate (the store's display models).
#pragma once

#include "engine/type_registry.h"

namespace ps {

class CarRotation : public Component {
 public:
  static constexpr std::string_view kTypeName = "CarRotation";
  static void reflect(TypeBuilder<CarRotation>& b) { b.field("Speed", &CarRotation::Speed); }

  int Speed = 10;  // degrees per second

  void update() override;
};

}  // namespace ps

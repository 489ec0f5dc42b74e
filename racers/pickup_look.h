// PickupLook: a crown pickup's look. Once a runner has taken it (it no longer carries the "crown" tag) its
// mesh goes, so nobody runs through a crown that gives nothing. Presentation only.
#pragma once

#include "engine/type_registry.h"

namespace ps {

class PickupLook : public Component {
 public:
  static constexpr std::string_view kTypeName = "PickupLook";
  static void reflect(TypeBuilder<PickupLook>&) {}

  void late_update() override;
};

}  // namespace ps

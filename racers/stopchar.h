// stopchar: an object that plays a fall animation and vibrates the phone when an obstacle strikes it.
#pragma once

#include "engine/type_registry.h"

namespace ps {

class stopchar : public Component {
 public:
  static constexpr std::string_view kTypeName = "stopchar";
  static void reflect(TypeBuilder<stopchar>& b) { b.op("resumeoppocontrol", &stopchar::resumeoppocontrol); }

  void resumeoppocontrol();

  void on_collision_enter(GameObject& other) override;
};

}  // namespace ps

// cash: a marker behaviour placed on pickups; it does nothing.
#pragma once

#include "engine/type_registry.h"

namespace ps {

class cash : public Component {
 public:
  static constexpr std::string_view kTypeName = "cash";
  static void reflect(TypeBuilder<cash>&) {}
};

}  // namespace ps

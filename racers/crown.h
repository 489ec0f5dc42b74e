// crown: a behaviour on crown props that raises two flags of its own when it starts.
#pragma once

#include "engine/type_registry.h"

namespace ps {

class crown : public Component {
 public:
  static constexpr std::string_view kTypeName = "crown";
  static void reflect(TypeBuilder<crown>& b) { b.op("playercr", &crown::playercr); }

  static inline bool isPlayer = false;
  static inline bool isOp1 = false;
  static inline crown* instance = nullptr;

  void playercr() {}

  void on_start() override;
};

}  // namespace ps

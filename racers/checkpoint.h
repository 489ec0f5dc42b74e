// checkpoint: records in the saved values that the player passed it in this race.
#pragma once

#include "engine/type_registry.h"

namespace ps {

class checkpoint : public Component {
 public:
  static constexpr std::string_view kTypeName = "checkpoint";
  static void reflect(TypeBuilder<checkpoint>& b) { b.state("CheckTrigger", &checkpoint::CheckTrigger); }

  ObjRef CheckTrigger;  // this checkpoint, once the player passed it

  void on_start() override;
  void on_trigger_enter(GameObject& other) override;
};

}  // namespace ps

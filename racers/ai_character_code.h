// AiCharacterCode: a path-following character that falls at obstacles and then begins its path again.
#pragma once

#include "engine/type_registry.h"

namespace ps {

class AiCharacterCode : public Component {
 public:
  static constexpr std::string_view kTypeName = "AiCharacterCode";
  static void reflect(TypeBuilder<AiCharacterCode>& b) {
    b.op("death_idle", &AiCharacterCode::death_idle).op("resumeControl", &AiCharacterCode::resumeControl);
  }

  void death_idle();
  void resumeControl();

  void on_trigger_enter(GameObject& other) override;
};

}  // namespace ps

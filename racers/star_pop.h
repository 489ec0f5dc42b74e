// StarPop: the star pickup's look. The star turns while it waits and pops when the player runs through it:
// it swells for a moment and is gone. Presentation only; the pickup itself is `particles`.
#pragma once

#include "engine/object_ref.h"
#include "engine/type_registry.h"

namespace ps {

class StarPop : public Component {
 public:
  static constexpr std::string_view kTypeName = "StarPop";
  static void reflect(TypeBuilder<StarPop>& b) {
    b.field("star", &StarPop::star).state("popped", &StarPop::popped_);
  }

  ObjRef star;  // the turning star, a child of the pickup

  static constexpr float kTurn = 140;    // degrees per second
  static constexpr float kPop = 0.18f;   // seconds the swell lasts
  static constexpr float kSwell = 1.9f;  // the star's size at the end of the swell

  void update() override;
  void on_trigger_enter(GameObject& other) override;

 private:
  float time_ = 0, popped_at_ = 0;
  bool popped_ = false;
};

}  // namespace ps

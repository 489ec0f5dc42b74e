// CashCountUp: on the win card, the player's cash counting up from what it was before the win to the new
// total. It reads the saved cash and changes nothing.
#pragma once

#include "engine/type_registry.h"
#include "engine/visuals.h"

namespace ps {

class CashCountUp : public Component {
 public:
  static constexpr std::string_view kTypeName = "CashCountUp";
  static void reflect(TypeBuilder<CashCountUp>& b) {
    b.field("label", &CashCountUp::label)
        .field("reward", &CashCountUp::reward)
        .field("seconds", &CashCountUp::seconds);
  }

  CompRef<TextLabel> label;
  int reward = 500;      // what the win added
  float seconds = 1.2f;  // game time the count takes

  // What the card shows `elapsed` seconds into the count towards `total`.
  static int shown_at(int total, int reward, float elapsed, float seconds);

  void on_enable() override;
  void update() override;

 private:
  double since_ = 0;
};

}  // namespace ps

// playercontrol: the player's runner reacting to obstacles (knock-down), the finish (win) and crown pickups.
#pragma once

#include <vector>

#include "engine/effects.h"
#include "engine/type_registry.h"
#include "racers/crown_holder.h"

namespace ps {

class playercontrol : public Component {
 public:
  static constexpr std::string_view kTypeName = "playercontrol";
  static void reflect(TypeBuilder<playercontrol>& b);

  ObjRef winpanel;
  // Figures at the finish, each with an animation parameter "audi".
  ObjRef audi, audi1, audi2, audi3, audi4, audi5, audi6, audi7, audi8, audi9, audi10, audi11, audi12, audi13,
      audi14, audi15;
  std::vector<ObjRef> emojis;  // one, at random, shows while the runner is down
  CompRef<ParticleEffect> victory, victory1, victory2, victory3, victory4, victory5, victory6, victory7,
      victory8, victory9;
  ObjRef playercrown;

  // The player's runner holds the crown.
  static inline CrownFlag isPlayer{CrownHolder::Player};

  void win();
  void deathtoidle();
  void hideemoji();
  void resumeCarControl();
  void carplay();

  void on_start() override;
  void update() override;
  void on_trigger_enter(GameObject& other) override;

 private:
  void reach_finish();
  void knock_down(GameObject& obstacle);
};

}  // namespace ps

// GameManager: runs the race scene — environment, chosen runner, level path, start, hold control, panels.
#pragma once

#include <vector>

#include "engine/effects.h"
#include "engine/type_registry.h"
#include "engine/visuals.h"
#include "race/hold_state.h"
#include "race/opponents.h"

namespace ps {

class GameManager : public Component {
 public:
  static constexpr std::string_view kTypeName = "GameManager";
  static void reflect(TypeBuilder<GameManager>& b);

  std::vector<ObjRef> cars;  // the player's runners, indexed by "SelectedCar"
  ObjRef pausepanel;
  ObjRef failpanel;
  std::vector<ObjRef> levels;  // one level object per level index
  std::vector<ObjRef> carwp;   // one level path per level index, parallel to levels
  std::vector<ObjRef> waypointContainerA;
  CompRef<AudioSource> game;
  CompRef<TextLabel> lvl_numbar;
  CompRef<TextLabel> levelnext;
  int lvlno = 0;
  int lvlno1 = 0;
  ObjRef Player;
  ObjRef CarPositions;
  ObjRef tap;
  ObjRef floor1, build1, floor2, build2, build3, build4, floor3, floor4, floor5, build5;
  ObjRef start;
  ObjRef oppoch1, oppoch2, oppoch3;

  static inline GameManager* instance = nullptr;
  static inline int score = 0;
  // The hold control held, or let go; neither until the first press or release of the race.
  static inline HoldFlag isrunning{HoldState::Held};
  static inline HoldFlag isidle{HoldState::Released};

  void startplay();
  void speedupCar();
  void speedDownCar();
  void pause();
  void resume();
  void restart();
  void next();
  void home();
  void oppostop();
  void fail();
  void playeroppo();
  void speed_incr() {}
  void speed_norm() {}
  void environment();
  void setlevels();

  void on_load() override;
  void on_start() override;

 private:
  OpponentFields opponents() { return {&oppoch1, &oppoch2, &oppoch3}; }
  GameObject& chosen_car();
  // Press (running, state 1) or release (standing, state 0) of the hold control.
  void hold_control(bool pressed);
};

}  // namespace ps

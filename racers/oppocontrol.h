// oppocontrol: an opponent runner falling at obstacles, losing the race for the player at the finish, taking
// crowns.
#pragma once

#include "engine/type_registry.h"
#include "racers/crown_holder.h"

namespace ps {

class oppocontrol : public Component {
 public:
  static constexpr std::string_view kTypeName = "oppocontrol";
  static void reflect(TypeBuilder<oppocontrol>& b) {
    b.field("failpanel", &oppocontrol::failpanel)
        .field("Opponent", &oppocontrol::Opponent)
        .field("Opponent2", &oppocontrol::Opponent2)
        .field("Opponent3", &oppocontrol::Opponent3)
        .op("death_idle", &oppocontrol::death_idle)
        .op("resumeControl", &oppocontrol::resumeControl)
        .op("lvlfail", &oppocontrol::lvlfail)
        .op("opporesume", &oppocontrol::opporesume);
  }

  ObjRef failpanel;  // the lose panel
  // Crown markers over opponents 1, 2 and 3.
  ObjRef Opponent;
  ObjRef Opponent2;
  ObjRef Opponent3;

  // Which opponent holds the crown.
  static inline CrownFlag isOPP1{CrownHolder::Opponent1};
  static inline CrownFlag isOPP2{CrownHolder::Opponent2};
  static inline CrownFlag isOPP3{CrownHolder::Opponent3};

  void death_idle();
  void resumeControl();
  void lvlfail();
  void opporesume();

  void on_load() override;
  void on_start() override;
  void update() override;
  void on_trigger_enter(GameObject& other) override;

 private:
  void take_crown(GameObject& pickup);
};

}  // namespace ps

// NextRace: the main menu's shortcut into the race, for a player who only wants to run: the highest
// unlocked level with the runner last chosen, through the menu's own level start (loading screen and all).
// It shows once the store has been seen, as the store creates the starting cash.
#pragma once

#include "engine/type_registry.h"
#include "engine/visuals.h"

namespace ps {

class MenuManager;

// On the main menu panel.
class NextRace : public Component {
 public:
  static constexpr std::string_view kTypeName = "NextRace";
  static void reflect(TypeBuilder<NextRace>& b);

  CompRef<MenuManager> manager;
  ObjRef button;
  CompRef<TextLabel> caption;  // "Race level N"

  void go();

  void on_enable() override;
};

}  // namespace ps

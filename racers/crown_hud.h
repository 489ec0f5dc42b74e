// CrownHud: the HUD's crown badge on the progress marker of the runner who holds the crown now, hidden before
// the first pickup is taken. It reads the crown holder and changes nothing of the race.
#pragma once

#include <vector>

#include "engine/type_registry.h"
#include "engine/visuals.h"

namespace ps {

class CrownHud : public Component {
 public:
  static constexpr std::string_view kTypeName = "CrownHud";
  static void reflect(TypeBuilder<CrownHud>& b) {
    b.field("crown", &CrownHud::crown).field("markers", &CrownHud::markers);
  }

  CompRef<UiRect> crown;
  std::vector<CompRef<UiRect>> markers;  // the player's progress marker, then one per opponent in tag order

  // Which runner holds the crown: 0 the player, 1..3 the opponents in tag order; -1 before any pickup.
  static int holder();

  // After the HUD has placed the markers for this frame.
  void late_update() override;
};

}  // namespace ps

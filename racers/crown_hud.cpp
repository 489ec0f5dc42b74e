/*
 * Moves the badge each frame to the holder's marker, copying both of its placements with a small
 * shift, or hides it when there is no visible marker.
 */
#include "racers/crown_hud.h"

#include "engine/game_object.h"
#include "racers/crown_holder.h"

namespace ps {

namespace {

// The crown is a badge on its marker's upper right, in reference pixels.
constexpr float kBadgeX = 14;
constexpr float kBadgeY = 14;

}  // namespace

int CrownHud::holder() {
  // None is 0 in the enum, so Player (1) gives index 0, Opponent3 (4) gives 3 and None gives -1.
  return static_cast<int>(CrownFlag::holder) - 1;
}

void CrownHud::late_update() {
  UiRect& icon = *crown;
  const int who = holder();
  // The sign is tested first, as -1 cast to size_t would be huge.
  const UiRect* marker = who >= 0 && static_cast<std::size_t>(who) < markers.size()
                             ? markers[static_cast<std::size_t>(who)].raw()
                             : nullptr;
  const bool shown = marker && marker->game_object().active_in_hierarchy();
  if (icon.game_object().active_self() != shown) icon.game_object().set_active(shown);
  if (!shown) return;
  icon.anchor = marker->anchor;
  icon.offset = {marker->offset.x + kBadgeX, marker->offset.y + kBadgeY, 0};
  icon.tall_anchor = marker->tall_anchor;
  icon.tall_offset = {marker->tall_offset.x + kBadgeX, marker->tall_offset.y + kBadgeY, 0};
}

}  // namespace ps

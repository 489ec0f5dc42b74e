// RaceHud: what a player reads at a glance — each runner's progress along the path, the player's place,
// and the hold hint until the player first holds. It reads the race and changes nothing of it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/type_registry.h"
#include "engine/visuals.h"
#include "race/game_manager.h"

namespace ps {

class RaceHud : public Component {
 public:
  static constexpr std::string_view kTypeName = "RaceHud";
  static void reflect(TypeBuilder<RaceHud>& b) {
    b.field("race", &RaceHud::race)
        .field("bar", &RaceHud::bar)
        .field("markers", &RaceHud::markers)
        .field("place", &RaceHud::place)
        .field("hint", &RaceHud::hint)
        .field("ghost", &RaceHud::ghost)
        .field("ghost_marker", &RaceHud::ghost_marker)
        .field("distance", &RaceHud::distance);
  }

  CompRef<GameManager> race;
  CompRef<UiRect> bar;                   // the track of the progress bar
  std::vector<CompRef<UiRect>> markers;  // the player's marker, then one per opponent in tag order
  CompRef<TextLabel> place;
  ObjRef hint;  // shown until the player first holds in this process
  // The best run's ghost, when the scene has one: a marker of its own on the bar, and on the last level,
  // where nobody else runs, the rival the place counts.
  ObjRef ghost;
  CompRef<UiRect> ghost_marker;
  CompRef<TextLabel> distance;  // optional: how far along the player got, for the lose card

  // The player's place among the runners in the race: 1 + the opponents further along.
  static int place_of(float player, const std::vector<float>& opponents);
  static std::string place_text(int place);
  // "You ran 63% of the way" for a share of the path.
  static std::string distance_text(float along);
  // Rows for markers at these shares of the bar (below 0: not shown), the player's first: each goes in the
  // first row, counted down from the bar, where no earlier marker lies within `gap` of it, so none hides
  // another.
  static std::vector<int> marker_rows(const std::vector<float>& along, float gap);

  // The player has held the hold control at least once since the process started.
  static inline bool held_once = false;

  void update() override;

 private:
  float progress_of(int runner);
  float progress_on_path(const ObjRef& who, float& best);
  void place_marker(UiRect& marker, float progress, int row) const;
  std::array<float, 4> best_{};  // a finished runner's timeline is gone: keep how far it got
};

}  // namespace ps

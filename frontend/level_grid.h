// LevelGrid: on the level select, each finished level's stars under its number, the next level to play
// marked, and the switch that shows or hides ghosts in races.
#pragma once

#include <string>
#include <vector>

#include "engine/type_registry.h"
#include "engine/visuals.h"

namespace ps {

class LevelGrid : public Component {
 public:
  static constexpr std::string_view kTypeName = "LevelGrid";
  static void reflect(TypeBuilder<LevelGrid>& b) {
    b.field("stars", &LevelGrid::stars)
        .field("marks", &LevelGrid::marks)
        .field("ghosts", &LevelGrid::ghosts)
        .op("toggle_ghosts", &LevelGrid::toggle_ghosts);
  }

  // Level i's stars are 3i, 3i+1, 3i+2, in star bit order; marks[i] marks level i as the next one.
  std::vector<CompRef<Image>> stars;
  std::vector<ObjRef> marks;
  CompRef<TextLabel> ghosts;  // the switch's caption

  void toggle_ghosts();

  void on_start() override;

  // The level to play next: the highest unlocked one, while it has not been finished; else none (-1).
  static int next_level(int unlocked, bool unlocked_finished);
  static std::string ghosts_caption(bool shown);

 private:
  void show_ghost_switch();
};

}  // namespace ps

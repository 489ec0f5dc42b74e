// LevelGrid: on the level select, each finished level's stars under its number, the next level to play
// marked, a lock on each locked level that shakes with a refusal sound when tapped, and the switch that
// shows or hides ghosts in races.
#pragma once

#include <string>
#include <vector>

#include "engine/effects.h"
#include "engine/type_registry.h"
#include "engine/visuals.h"

namespace ps {

class LevelGrid : public Component {
 public:
  static constexpr std::string_view kTypeName = "LevelGrid";
  static void reflect(TypeBuilder<LevelGrid>& b) {
    b.field("stars", &LevelGrid::stars)
        .field("marks", &LevelGrid::marks)
        .field("faces", &LevelGrid::faces)
        .field("locks", &LevelGrid::locks)
        .field("lock_icons", &LevelGrid::lock_icons)
        .field("refusal", &LevelGrid::refusal)
        .field("ghosts", &LevelGrid::ghosts)
        .op("toggle_ghosts", &LevelGrid::toggle_ghosts)
        .op("refuse", &LevelGrid::refuse);
  }

  static constexpr double kShakeSeconds = 0.45;
  static constexpr Vec3 kNextFace{0.3f, 0.78f, 0.35f};

  // Level i's stars are 3i, 3i+1, 3i+2, in star bit order; marks[i] marks level i as the next one, whose
  // button face faces[i] then takes the next level's colour.
  std::vector<CompRef<Image>> stars;
  std::vector<ObjRef> marks;
  std::vector<CompRef<Image>> faces;
  // locks[i] covers level i's button while it is locked, so a tap there reaches refuse(i) instead of
  // nothing; lock_icons[i] is the lock it shows.
  std::vector<ObjRef> locks;
  std::vector<CompRef<UiRect>> lock_icons;
  CompRef<AudioSource> refusal;
  CompRef<TextLabel> ghosts;  // the switch's caption

  void toggle_ghosts();
  // A tap on a locked level: its lock shakes and the refusal sounds; the level stays locked.
  void refuse(int level);

  void on_start() override;
  void update() override;

  // The level to play next: the highest unlocked one, while it has not been finished; else none (-1).
  static int next_level(int unlocked, bool unlocked_finished);
  // How far sideways a shaking lock sits, in reference pixels, `since` seconds after the tap: a few swings
  // that die away, still after kShakeSeconds.
  static float shake_offset(double since);
  static std::string ghosts_caption(bool shown);

 private:
  void show_ghost_switch();
  void place_lock(int level, float dx);

  int shaking_ = -1;  // the level whose lock shakes
  double shaken_at_ = 0;
  std::vector<Vec3> lock_offsets_, lock_tall_offsets_;  // where each lock rests
};

}  // namespace ps

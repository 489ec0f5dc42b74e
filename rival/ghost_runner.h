// GhostRunner: the ghost of the level's best run, replayed step for step beside the player. It has no
// collider and no tag, so it touches nothing and nothing counts it; hidden when ghosts are switched off,
// when the level has none, or when the saved one is refused.
#pragma once

#include "engine/type_registry.h"
#include "race/game_manager.h"
#include "rival/ghost_track.h"
#include "rival/rival_run.h"

namespace ps {

class GhostRunner : public Component {
 public:
  static constexpr std::string_view kTypeName = "GhostRunner";
  static void reflect(TypeBuilder<GhostRunner>& b) {
    b.field("race", &GhostRunner::race).field("rival", &GhostRunner::rival);
  }

  CompRef<GameManager> race;
  CompRef<RivalRun> rival;

  const GhostTrack& track() const { return track_; }

  void on_start() override;
  void late_update() override;

 private:
  // The saved ghost of this level, or a reason to race without one.
  bool load(int level);
  void place(std::size_t step);

  GhostTrack track_;
};

}  // namespace ps

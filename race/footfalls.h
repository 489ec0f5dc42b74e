// Footfalls: a puff of dust where each runner's foot lands while it runs, in step with its run cycle, and
// a footstep heard for the player's. Presentation only: it moves its own puffs and changes nothing of the
// race.
#pragma once

#include <array>
#include <vector>

#include "engine/effects.h"
#include "engine/type_registry.h"
#include "race/game_manager.h"

namespace ps {

class Footfalls : public Component {
 public:
  static constexpr std::string_view kTypeName = "Footfalls";
  static void reflect(TypeBuilder<Footfalls>& b) {
    b.field("race", &Footfalls::race)
        .field("camera", &Footfalls::camera)
        .field("puffs", &Footfalls::puffs)
        .field("step", &Footfalls::step)
        .state("steps", &Footfalls::steps_);
  }

  CompRef<GameManager> race;
  ObjRef camera;                               // runners further from it than kReach raise no dust
  std::vector<CompRef<ParticleEffect>> puffs;  // used in turn, each left where its foot landed
  CompRef<AudioSource> step;                   // the player's footstep

  static constexpr float kReach = 30;
  static constexpr float kFootApart = 0.14f;  // each foot's distance from the runner's middle

  void update() override;

 private:
  void puff(const GameObject& runner, long footfall);

  std::array<long, 4> last_{};
  std::array<bool, 4> was_running_{};
  std::size_t next_ = 0;
  int steps_ = 0;  // footsteps heard
};

}  // namespace ps

// PathInputDemo: moves the player's runner along its path timeline only while the hold control is pressed.
#pragma once

#include "engine/path.h"
#include "engine/type_registry.h"
#include "race/hold_state.h"

namespace ps {

class PathInputDemo : public Component {
 public:
  static constexpr std::string_view kTypeName = "PathInputDemo";
  static void reflect(TypeBuilder<PathInputDemo>& b) {
    b.field("speedMultiplier", &PathInputDemo::speedMultiplier)
        .state("progress", &PathInputDemo::progress)
        .state("move", &PathInputDemo::move)
        .state("speed", &PathInputDemo::speed)
        .state("duration", &PathInputDemo::duration)
        .op("speedupCar", &PathInputDemo::speedupCar)
        .op("speedDownCar", &PathInputDemo::speedDownCar);
  }

  float speedMultiplier = 10;  // 10 advances one second of timeline per game second
  float progress = 0;          // seconds along the follower's timeline, within [0, duration]
  CompRef<PathFollower> move;
  float speed = 0;
  float duration = 0;

  // The hold control as every runner reads it: held, or not.
  static inline HoldFlag speedupcar{HoldState::Held};
  static inline HoldFlag speedupcarAuto{HoldState::Held, true};

  void speedupCar();
  void speedDownCar();

  void on_start() override;
  void update() override;
  void late_update() override;

 private:
  // progress += frame time × 10 × rate, clamped to the timeline, and the runner placed there.
  void step_by(float rate);
};

}  // namespace ps

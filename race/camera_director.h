// CameraDirector: the race camera's shot, framed from where SmoothFollow puts the camera and changing none
// of it: trailing a little further while the runner runs and easing in as it stops, turning round the
// runner to keep the next obstacle in frame, rising over (or else pushing in past) whatever would hold the
// eye, a short shake when the runner is knocked down, and a swing round the runner at the finish. The
// renderer draws the shot (Camera::shot); the race reads nothing of it.
#pragma once

#include "engine/type_registry.h"
#include "race/hazard_ahead.h"
#include "race/race_runners.h"
#include "race/view_solids.h"

namespace ps {

class CameraDirector : public Component {
 public:
  static constexpr std::string_view kTypeName = "CameraDirector";
  static void reflect(TypeBuilder<CameraDirector>& b) {
    b.state("shakes", &CameraDirector::shakes_)
        .state("lift", &CameraDirector::lift_)
        .state("orbit", &CameraDirector::orbit_);
  }

  // Extra distance behind per unit of the runner's speed (seconds), and how fast it follows (per second).
  static constexpr float kLagPerSpeed = 0.07f, kLagRate = 4;
  // The eye keeps this far (metres) from every box; it rises at most this far before it pushes in instead,
  // and looks this far ahead (seconds) to start rising before it reaches a box.
  static constexpr float kMargin = 0.35f, kMaxLift = 2.5f, kLookAhead = 0.3f;
  static constexpr float kLiftUp = 9, kLiftDown = 2.5f;  // metres per second
  // Degrees off the view's middle (seen from the runner) an obstacle ahead may lie; the most the shot turns
  // round the runner for it, and how fast (per second).
  static constexpr float kHazardCone = 20, kMaxOrbit = 70, kOrbitRate = 3;
  // The finish shot: degrees swung round the runner over its seconds, then a slow drift (degrees a
  // second), ending this far from the runner and this high over its feet, still looking at them, so the
  // result's card keeps clear of the runner as it does under the follow camera.
  static constexpr float kSwing = 160, kSwingSeconds = 2.2f, kSwingDrift = 8;
  static constexpr float kFinishDistance = 5.5f, kFinishHeight = 2.6f;
  // The knock-down's shake: seconds and peak degrees.
  static constexpr float kShakeSeconds = 0.4f, kShakeDegrees = 2.5f;

  void late_update() override;
  // Shakes started, one per knock-down of the runner filmed.
  int shakes() const { return shakes_; }

 private:
  Vec3 cleared(Vec3 eye, Vec3 aim, float dt);
  Quat shake(float dt);

  ViewSolids solids_;
  HazardAhead hazards_;
  bool gathered_ = false, hazards_ready_ = false;
  bool moved_ = false;  // a frame has been framed, so the last feet and eye below are known
  Vec3 last_feet_, last_eye_;
  float lag_ = 0, lift_ = 0, orbit_ = 0;
  float finish_t_ = -1, finish_from_ = 0;
  float shake_t_ = -1;
  int shakes_ = 0;
  Rise knocked_;
};

}  // namespace ps

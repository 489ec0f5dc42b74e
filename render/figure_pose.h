// Poses of the procedural figures (runners and spectators) from their animator state and the game clock.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "render/figure_look.h"
#include "render/mat4.h"

namespace ps {

class Animator;

// Joint angles in degrees; swings are about the body's X axis, positive forward.
struct FigurePose {
  Vec3 offset{};    // whole-body displacement, figure space
  float pitch = 0;  // whole-body tilt about X at the feet; -90 lies on the back
  float lean = 0;   // upper body forward lean at the hips
  std::array<float, 2> hip{}, knee{}, shoulder{}, elbow{}, arm_out{};  // [left, right]
};

enum class FigureState { Standing, Running, KnockedDown, GettingUp, Celebrating, Cheering };

// The state a "runner" animator's runner state or a "spectator" animator's "audi" value stands for; a value
// no state stands for poses as standing.
FigureState figure_state(std::string_view controller, const Animator* animator);

// `since` is game seconds since the state was entered, `time` the game time, `phase` a per-figure
// offset so a crowd does not move in lockstep.
FigurePose pose_for(FigureState state, double since, double time, float phase);

enum class FigureRole { Shirt, Skin, Trousers, Hair, Eyes, Shoes };

struct FigurePart {
  Mat4 placement;  // figure space: feet at the origin, 1.8 tall, facing +Z
  FigureRole role;
  const char* shape = "capsule";
};

// Carries what is set over the standing figure's head (a crown) along with the head as the figure moves: a
// placement in figure space.
Mat4 worn_on_head(const FigurePose& pose);

// The body first (torso, head, then legs and arms), then the face, shoes and what is worn on the head; a
// crowd figure (`detailed` false), seen small, has no face or shoes.
std::vector<FigurePart> figure_parts(const FigurePose& pose, Headwear headwear = Headwear::ShortHair,
                                     bool detailed = true);

}  // namespace ps

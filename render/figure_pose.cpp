/*
 * Turns an animator's state into joint angles, and those into placed shapes to draw. figure_state
 * picks the state, pose_for computes the pose from the clock and the time spent in that state, and
 * figure_parts chains matrices from body to hips to limbs. Nothing is stored between calls, so the
 * caller has to track when a state was entered.
 */
#include "render/figure_pose.h"

#include <algorithm>
#include <cmath>

#include "engine/animator.h"
#include "game/run_cycle.h"
#include "game/runner_state.h"

namespace ps {

namespace {

// Lengths of the blends in pose_for, in game seconds; they are divisors there, so none may be
// zero.
constexpr float kFallSeconds = 0.35f;
constexpr float kRiseSeconds = 0.8f;
constexpr float kStopSeconds = 0.4f;

// Pulling up from a run: leaning back on a braking leg, arms thrown forward.
FigurePose braking() {
  FigurePose p;
  p.lean = -14;
  p.offset.y = -0.05f;
  p.hip = {30, -10};
  p.knee = {-10, -35};
  p.shoulder = {35, 35};
  p.elbow = {40, 40};
  p.arm_out = {12, 12};
  return p;
}

// The pitch turns the figure about its feet, and the small lift in Y keeps the flattened body from
// being centred on the ground plane.
FigurePose lying() {
  FigurePose p;
  p.pitch = -90;
  p.offset = {0, 0.16f, 0};
  p.hip = {15, -10};
  p.knee = {-20, -5};
  p.arm_out = {70, 55};
  p.shoulder = {20, -10};
  return p;
}

// Mixes each angle linearly, without wrapping at 360 degrees, and does not clamp t; callers pass
// it through smooth first.
FigurePose blend(const FigurePose& a, const FigurePose& b, float t) {
  auto mix = [t](float x, float y) { return x + (y - x) * t; };
  FigurePose r;
  r.offset = lerp(a.offset, b.offset, t);
  r.pitch = mix(a.pitch, b.pitch);
  r.lean = mix(a.lean, b.lean);
  for (std::size_t i = 0; i < 2; ++i) {
    r.hip[i] = mix(a.hip[i], b.hip[i]);
    r.knee[i] = mix(a.knee[i], b.knee[i]);
    r.shoulder[i] = mix(a.shoulder[i], b.shoulder[i]);
    r.elbow[i] = mix(a.elbow[i], b.elbow[i]);
    r.arm_out[i] = mix(a.arm_out[i], b.arm_out[i]);
  }
  return r;
}

// Eases in and out with zero slope at both ends; t = 0.25 gives 0.0625 * 2.5 = 0.156. The clamp
// holds the end pose once a blend's time is over.
float smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

FigurePose standing(double time, float phase) {
  FigurePose p;
  auto breath = static_cast<float>(std::sin(time * 2.0 + phase));
  p.offset.y = 0.01f * breath;
  p.arm_out = {6 + 2 * breath, 6 + 2 * breath};
  p.elbow = {10, 10};
  return p;
}

FigurePose running(double time, float phase) {
  FigurePose p;
  double w = run_angle(time, phase);
  auto s = static_cast<float>(std::sin(w));
  p.lean = 12;
  // The absolute cosine lifts the body twice per stride: highest as the legs pass each other (s =
  // 0), lowest at full stretch.
  p.offset.y = 0.06f * static_cast<float>(std::fabs(std::cos(w)));
  p.hip = {40 * s, -40 * s};
  // Knees fold most as the leg swings back under the body.
  p.knee = {-std::max(0.0f, -s) * 70 - 10, -std::max(0.0f, s) * 70 - 10};
  // Each arm swings against the leg on its own side.
  p.shoulder = {-45 * s, 45 * s};
  p.elbow = {70, 70};
  p.arm_out = {8, 8};
  return p;
}

// The angle runs 1.4 turns a second and the absolute sine peaks twice a turn, which makes 2.8 hops
// a second, each reaching `height`.
FigurePose jumping(double time, float phase, float height) {
  FigurePose p;
  double w = time * 2 * kPi * 1.4 + phase;
  p.offset.y = height * static_cast<float>(std::fabs(std::sin(w)));
  auto wave = static_cast<float>(std::sin(w * 2));
  p.arm_out = {150 + 15 * wave, 150 - 15 * wave};
  p.elbow = {15, 15};
  p.knee = {-15, -15};
  p.hip = {8, 8};
  return p;
}

}  // namespace

// The controller name is looked at only when there is an animator; any name other than "spectator"
// is read as a runner.
FigureState figure_state(std::string_view controller, const Animator* animator) {
  if (!animator) return FigureState::Standing;
  if (controller == "spectator")
    return animator->get_integer("audi") == 2 ? FigureState::Cheering : FigureState::Standing;
  switch (runner_state(*animator)) {
    case RunnerState::Running:
    case RunnerState::RunningOnPath:
      return FigureState::Running;
    case RunnerState::KnockedDown:
    case RunnerState::KnockedDownStanding:
    case RunnerState::KnockedDownRunning:
      return FigureState::KnockedDown;
    case RunnerState::GettingUp:
    case RunnerState::PlayerGettingUp:
      return FigureState::GettingUp;
    case RunnerState::Celebrating:
      return FigureState::Celebrating;
    case RunnerState::Standing:
      break;
  }
  return FigureState::Standing;
}

FigurePose pose_for(FigureState state, double since, double time, float phase) {
  auto t = static_cast<float>(since);
  switch (state) {
    case FigureState::Running:
      return running(time, phase);
    case FigureState::KnockedDown:
      // The fall starts from the standing pose, whatever the figure was doing before.
      return blend(standing(time, phase), lying(), smooth(t / kFallSeconds));
    case FigureState::GettingUp:
      return blend(lying(), standing(time, phase), smooth(t / kRiseSeconds));
    case FigureState::Celebrating:
      return jumping(time, phase, 0.35f);
    case FigureState::Cheering:
      return jumping(time, phase, 0.2f);
    case FigureState::Standing:
      // Every entry into Standing begins with the braking pose; 0.2 s in, smooth(0.5) = 0.5 puts
      // the figure halfway to standing.
      if (t < kStopSeconds) return blend(braking(), standing(time, phase), smooth(t / kStopSeconds));
      break;
  }
  return standing(time, phase);
}

namespace {

const Vec3 kXAxis{1, 0, 0}, kZAxis{0, 0, 1};
// Both head and shoulders are placed from the hips, so the head's centre stands at 0.95 + 0.78 =
// 1.73 when upright.
const Vec3 kHips{0, 0.95f, 0}, kNeckToHead{0, 0.78f, 0.02f};

// The offset applies after the pitch, so it moves the figure along figure-space axes even when
// lying.
Mat4 body_of(const FigurePose& pose) {
  return trs(pose.offset, angle_axis(pose.pitch, kXAxis), {1, 1, 1});
}

// The origin moves up to the hips before the lean, which makes the hips the pivot; anything placed
// with this matrix is measured from there.
Mat4 upper_body_of(const FigurePose& pose) {
  return body_of(pose) * trs(kHips, angle_axis(pose.lean, kXAxis), {1, 1, 1});
}

}  // namespace

// Undoing the hip lift first lets callers give placements in figure space: with a default pose the
// result is the identity.
Mat4 worn_on_head(const FigurePose& pose) {
  // Standing still, the upper body's frame is a plain lift to the hips.
  return upper_body_of(pose) * translation(-kHips);
}

std::vector<FigurePart> figure_parts(const FigurePose& pose, Headwear headwear, bool detailed) {
  Mat4 body = body_of(pose);
  Mat4 upper = upper_body_of(pose);
  std::vector<FigurePart> parts;
  // Enough for the fullest figure, so adding parts never reallocates: 2 for torso and head, 8 for
  // limbs, 4 for eyes and shoes, and 2 at most for headwear.
  parts.reserve(17);
  // A capsule of the given length hanging down from its joint.
  auto limb = [](float length, float width) {
    return trs({0, -length / 2, 0}, {}, {width, length / 2, width});
  };
  parts.push_back({upper * trs({0, 0.3f, 0}, {}, {0.44f, 0.33f, 0.28f}), FigureRole::Shirt});
  const Mat4 head = upper * translation(kNeckToHead);
  parts.push_back({head * trs({}, {}, {0.36f, 0.36f, 0.36f}), FigureRole::Skin, "sphere"});
  std::array<Mat4, 2> ankles{};
  for (std::size_t side = 0; side < 2; ++side) {
    float sx = side == 0 ? -1.0f : 1.0f;
    // Legs hang from the body, not the upper body, so a lean leaves them alone. A positive turn
    // about X would carry a hanging limb backwards, hence the minus that makes positive angles
    // swing forward.
    Mat4 hip = body * trs({0.12f * sx, kHips.y, 0}, angle_axis(-pose.hip[side], kXAxis), {1, 1, 1});
    // The knee's angle adds to the hip's: hip 40 and knee -10 leave the shin 30 degrees forward.
    Mat4 knee = hip * trs({0, -0.45f, 0}, angle_axis(-pose.knee[side], kXAxis), {1, 1, 1});
    ankles[side] = knee * translation({0, -0.44f, 0.04f});
    parts.push_back({hip * limb(0.47f, 0.17f), FigureRole::Trousers});
    parts.push_back({knee * limb(0.47f, 0.15f), FigureRole::Trousers});
    // The arm swings about X first and is then spread about Z; sx mirrors the spread so that
    // positive arm_out moves either arm away from the body.
    Quat shoulder_turn =
        angle_axis(pose.arm_out[side] * sx, kZAxis) * angle_axis(-pose.shoulder[side], kXAxis);
    Mat4 shoulder = upper * trs({0.27f * sx, 0.52f, 0}, shoulder_turn, {1, 1, 1});
    Mat4 elbow = shoulder * trs({0, -0.3f, 0}, angle_axis(-pose.elbow[side], kXAxis), {1, 1, 1});
    parts.push_back({shoulder * limb(0.32f, 0.13f), FigureRole::Shirt});
    parts.push_back({elbow * limb(0.3f, 0.11f), FigureRole::Skin});
  }
  if (detailed) {
    for (float sx : {-1.0f, 1.0f})
      parts.push_back({head * trs({0.065f * sx, 0.025f, 0.168f}, {}, {0.06f, 0.075f, 0.04f}),
                       FigureRole::Eyes, "sphere"});
    for (const Mat4& ankle : ankles)
      parts.push_back({ankle * trs({}, {}, {0.15f, 0.09f, 0.26f}), FigureRole::Shoes, "cube"});
  }
  // Hair sits over the top and back of the head, clear of the eyes.
  auto hair = [&] {
    parts.push_back({head * trs({0, 0.06f, -0.025f}, {}, {0.39f, 0.3f, 0.39f}), FigureRole::Hair, "sphere"});
  };
  // All headwear is placed in the head's frame, so it follows the lean and pitch without further
  // work.
  switch (headwear) {
    case Headwear::ShortHair:
      hair();
      break;
    case Headwear::Cap:
      parts.push_back({head * trs({0, 0.075f, 0}, {}, {0.385f, 0.26f, 0.385f}), FigureRole::Hair, "sphere"});
      parts.push_back({head * trs({0, 0.07f, 0.17f}, angle_axis(-10, kXAxis), {0.26f, 0.03f, 0.18f}),
                       FigureRole::Hair, "cube"});
      break;
    case Headwear::Ponytail:
      hair();
      parts.push_back({head * trs({0, -0.02f, -0.2f}, angle_axis(25, kXAxis), {0.14f, 0.22f, 0.14f}),
                       FigureRole::Hair, "sphere"});
      break;
    case Headwear::Helmet:
      parts.push_back(
          {head * trs({0, 0.09f, -0.03f}, {}, {0.42f, 0.32f, 0.42f}), FigureRole::Hair, "sphere"});
      // The ridge along the helmet takes the shirt's role, and so its colour, to stand out from
      // the shell.
      parts.push_back(
          {head * trs({0, 0.245f, -0.03f}, {}, {0.06f, 0.025f, 0.4f}), FigureRole::Shirt, "cube"});
      break;
    case Headwear::Bun:
      hair();
      parts.push_back({head * trs({0, 0.2f, -0.08f}, {}, {0.17f, 0.17f, 0.17f}), FigureRole::Hair, "sphere"});
      break;
  }
  return parts;
}

}  // namespace ps

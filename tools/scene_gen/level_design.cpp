#include "tools/scene_gen/level_design.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "decor/cycle.h"
#include "engine/curve.h"
#include "engine/random.h"
#include "race/level_catalogue.h"
#include "tools/scene_gen/obstacle_shapes.h"
#include "tools/scene_gen/runners.h"

namespace ps::gen {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kWaypointStep = 6;      // metres of forward travel between waypoints of a bend
constexpr float kFirstObstacle = 34;    // well past the 3 s run-up of the fastest runner's timeline
constexpr float kLastObstacleGap = 14;  // open run into the finish
constexpr float kMinBendRadius = 8;     // the outer opponent lane stays smooth

// Shortest distance between segments ab and cd in the plane x/y.
float segment_distance(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy) {
  auto point_seg = [](float px, float py, float sx, float sy, float ex, float ey) {
    float vx = ex - sx, vy = ey - sy;
    float len2 = vx * vx + vy * vy;
    float u = len2 > 0 ? std::clamp(((px - sx) * vx + (py - sy) * vy) / len2, 0.0f, 1.0f) : 0.0f;
    float qx = sx + u * vx - px, qy = sy + u * vy - py;
    return std::sqrt(qx * qx + qy * qy);
  };
  auto side = [](float px, float py, float sx, float sy, float ex, float ey) {
    return (ex - sx) * (py - sy) - (ey - sy) * (px - sx);
  };
  bool crosses = side(cx, cy, ax, ay, bx, by) * side(dx, dy, ax, ay, bx, by) < 0 &&
                 side(ax, ay, cx, cy, dx, dy) * side(bx, by, cx, cy, dx, dy) < 0;
  if (crosses) return 0;
  return std::min({point_seg(ax, ay, cx, cy, dx, dy), point_seg(bx, by, cx, cy, dx, dy),
                   point_seg(cx, cy, ax, ay, bx, by), point_seg(dx, dy, ax, ay, bx, by)});
}

// Lateral offset of a bending path at forward distance z: a sum of bumps that start and end flat.
struct Bends {
  float amplitude[3] = {0, 0, 0};
  float x(float z) const {
    float sum = 0;
    for (int k = 0; k < 3; ++k)
      sum += amplitude[k] * 0.5f * (1 - std::cos(2 * kPi * float(k + 1) * z / kFinishZ));
    return sum;
  }
  float slope(float z) const {
    float sum = 0;
    for (int k = 0; k < 3; ++k) {
      float w = 2 * kPi * float(k + 1) / kFinishZ;
      sum += amplitude[k] * 0.5f * w * std::sin(w * z);
    }
    return sum;
  }
  float bend(float z) const {
    float sum = 0;
    for (int k = 0; k < 3; ++k) {
      float w = 2 * kPi * float(k + 1) / kFinishZ;
      sum += amplitude[k] * 0.5f * w * w * std::cos(w * z);
    }
    return sum;
  }
  float smallest_radius() const {
    float r = 1e9f;
    for (float z = 0; z <= kFinishZ; z += 0.5f) {
      float s = slope(z), k = std::fabs(bend(z)) / std::pow(1 + s * s, 1.5f);
      if (k > 0) r = std::min(r, 1 / k);
    }
    return r;
  }
};

float signed_unit(Random& rng) {
  return rng.value() * 2 - 1;
}

void lay_out_lines(Level& lv, const Bends& b, int opponents) {
  lv.lanes.assign(static_cast<std::size_t>(opponents), {});
  // A straight line needs only its two ends.
  const float step = b.amplitude[0] == 0 ? kFinishZ : kWaypointStep;
  for (float z = 0; z <= kFinishZ + 0.01f; z += step) {
    float x = b.x(z), heading = std::atan(b.slope(z));
    Vec3 right{std::cos(heading), 0, -std::sin(heading)};
    lv.path.push_back({x, 0, z});
    for (int j = 0; j < opponents; ++j) lv.lanes[j].push_back(Vec3{x, 0, z} + right * kLaneOffsets[j + 1]);
  }
}

// Moves d forward until it is clear of every obstacle's reach by `room`.
float clear_of_obstacles(const Level& lv, float d, float room) {
  for (bool moved = true; moved;) {
    moved = false;
    for (const Obstacle& o : lv.obstacles)
      if (std::fabs(d - o.at) < o.reach() + room) {
        d = o.at + o.reach() + room + 0.01f;
        moved = true;
      }
  }
  return d;
}

void place_obstacles(Level& lv, Random& rng, float hardness) {
  float first = kFirstObstacle, last = lv.path_length - kLastObstacleGap;
  float spacing = 26 - 15 * hardness;
  int count = std::max(2, static_cast<int>((last - first) / spacing) + 1);
  float slot = (last - first) / float(count - 1);
  int kinds = lv.index < 7 ? 2 : 3;
  for (int i = 0; i < count; ++i) {
    Obstacle o{};
    o.kind = static_cast<ObstacleKind>(rng.range(0, kinds));
    float jitter = i == 0 ? 0 : signed_unit(rng) * 0.2f * slot;
    o.at = first + slot * float(i) + jitter;
    float base = o.kind == ObstacleKind::Slider     ? 4.4f - 2.0f * hardness
                 : o.kind == ObstacleKind::Pendulum ? 3.8f - 1.4f * hardness
                                                    : 6.4f - 3.0f * hardness;  // crosses twice a turn
    o.period = base * (1 + 0.1f * signed_unit(rng));
    o.phase = std::floor(rng.value() * 360);
    if (o.kind == ObstacleKind::Slider) {
      // From level 10 on some blocks sweep the neighbouring lanes too, so opponents fall now and then.
      bool wide = lv.index >= 10 && rng.value() < 0.4f;
      o.swing = wide ? kWideSwing : kBlockSwing;
      if (wide) o.period *= 1.2f;
    }
    lv.obstacles.push_back(o);
  }
}

// Opponents finish this much later than the careful player with runner 0 would: a comfortable lead on
// the straight levels, shrinking on the bending ones until the last levels ask for a faster runner. They
// never come closer than kWinnableLead to the careful player with runner 1, which one win pays for.
float opponent_slack(int index, Random& rng) {
  if (index < 20) return 1.40f - 0.25f * float(index) / 19.0f;
  return 1.10f - 0.22f * float(index - 20) / 29.0f + 0.03f * (rng.value() * 2 - 1);
}

// Opponents are paced as if nothing struck them: a wide block that knocks one down only makes the race
// easier for the player, whatever moment the player chose to tap the start.
void pace_opponents(Level& lv, Random& rng) {
  lv.careful_time = careful_finish_time(lv, kRunners[0].speed_multiplier);
  lv.careful_time_second = careful_finish_time(lv, kRunners[1].speed_multiplier);
  float slack = opponent_slack(lv.index, rng);
  for (std::size_t j = 0; j < lv.lanes.size(); ++j) {
    float run = line_length(lv.lanes[j]) - kFinishHalfDepth - kRunnerRadius;
    float time =
        std::max(lv.careful_time * slack, lv.careful_time_second * kWinnableLead) * (1 + 0.04f * float(j));
    lv.opponent_speeds.push_back(run / time);
    lv.opponent_times.push_back(time);
  }
}

Level design_level(int index) {
  Level lv;
  lv.index = index;
  lv.bends = index >= 20;
  Random rng(7919u + static_cast<std::uint64_t>(index));
  float hardness = float(index) / float(kLevels - 1);
  Bends b;
  if (lv.bends) {
    float grow = float(index - 20) / float(kLevels - 1 - 20);
    const float reach[3] = {14 + 16 * grow, 6 + 8 * grow, 3 + 3 * grow};
    // The widest bend always swings well out; the finer ones add wiggles on top, either way.
    b.amplitude[0] = (rng.value() < 0.5f ? -1.0f : 1.0f) * (0.6f + 0.4f * rng.value()) * reach[0];
    for (int k = 1; k < 3; ++k) b.amplitude[k] = signed_unit(rng) * reach[k];
    while (b.smallest_radius() < kMinBendRadius)
      for (float& a : b.amplitude) a *= 0.9f;
  }
  lay_out_lines(lv, b, levels::opponent_count(index));
  lv.path_length = line_length(lv.path);
  place_obstacles(lv, rng, hardness);
  lv.crowns = {clear_of_obstacles(lv, 0.3f * lv.path_length, 1.5f),
               clear_of_obstacles(lv, 0.62f * lv.path_length, 1.5f)};
  lv.checkpoint = clear_of_obstacles(lv, 0.5f * lv.path_length, 1.5f);
  lv.cash = clear_of_obstacles(lv, 0.8f * lv.path_length, 1.5f);
  pace_opponents(lv, rng);
  return lv;
}

}  // namespace

bool Obstacle::blocks(float seconds, float lateral, float clearance) const {
  const float r = kRunnerRadius + clearance;
  switch (kind) {
    case ObstacleKind::Slider: {
      float centre = -swing + 2 * swing * (0.5f - 0.5f * cycle_cos(seconds, period, phase));
      return std::fabs(centre - lateral) < kBlockSize / 2 + r;
    }
    case ObstacleKind::Pendulum: {
      float angle = kSwingDegrees * cycle_sin(seconds, period, phase) * kDegToRad;
      return std::fabs(kRodLength * std::sin(angle) - lateral) < kBallRadius + r;
    }
    case ObstacleKind::Spinner: {
      float angle = (phase + 360.0f / period * seconds) * kDegToRad;
      float hx = -std::sin(angle) * kBarLength / 2, hy = std::cos(angle) * kBarLength / 2;
      float gap = segment_distance(hx, kHubHeight + hy, -hx, kHubHeight - hy, lateral, kRunnerRadius, lateral,
                                   1.8f - kRunnerRadius);
      return gap < kBarThickness * 0.71f + r;
    }
  }
  return false;
}

float Obstacle::reach(float clearance) const {
  float half = kind == ObstacleKind::Slider     ? kBlockDepth / 2
               : kind == ObstacleKind::Pendulum ? kBallRadius
                                                : kBarThickness / 2;
  return half + kRunnerRadius + clearance;
}

std::vector<Level> design_levels() {
  std::vector<Level> out;
  for (int i = 0; i < kLevels; ++i) out.push_back(design_level(i));
  return out;
}

PathPlace place_on(const Curve& curve, float distance) {
  Vec3 t = curve.tangent_at(distance);
  return {curve.point_at(distance), std::atan2(t.x, t.z) * kRadToDeg};
}

Curve curve_of(const std::vector<Vec3>& line) {
  Curve c;
  c.build(std::span<const Vec3>(line));
  return c;
}

float line_length(const std::vector<Vec3>& line) {
  return curve_of(line).length();
}

float careful_finish_time(const Level& lv, float speed_multiplier) {
  float v = kRunnerSpeed * speed_multiplier / 10;
  float goal = lv.path_length - kFinishHalfDepth - kRunnerRadius;
  float t = kTapDelay, s = 0;
  std::size_t next = 0;
  while (s < goal && t < kTapDelay + 600) {
    while (next < lv.obstacles.size() && s > lv.obstacles[next].at + lv.obstacles[next].reach()) ++next;
    float step = v * kFrame;
    bool go = true;
    if (next < lv.obstacles.size()) {
      const Obstacle& o = lv.obstacles[next];
      float z0 = o.at - o.reach(), z1 = o.at + o.reach();
      if (s < z0 && s + step >= z0) {
        for (float u = t; u <= t + (z1 - s) / v + kFrame; u += kFrame)
          if (o.blocks(u)) go = false;
      }
    }
    if (go) s += step;
    t += kFrame;
  }
  return t - kTapDelay;
}

}  // namespace ps::gen

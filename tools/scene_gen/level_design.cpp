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
constexpr float kWaypointStep = 6;  // metres of forward travel between waypoints of a bend
constexpr float kFirstObstacle =
    40;  // past the 3 s run-up of every timeline, an opponent's staggered start too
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

void lay_out_path(Level& lv, const Bends& b) {
  // A straight line needs only its two ends.
  const float step = b.amplitude[0] == 0 ? kFinishZ : kWaypointStep;
  for (float z = 0; z <= kFinishZ + 0.01f; z += step) lv.path.push_back({b.x(z), 0, z});
}

// An opponent's line beside the path, from `from` metres up the track to the finish.
std::vector<Vec3> lane_line(const Bends& b, float offset, float from) {
  std::vector<Vec3> out;
  auto at = [&](float z) {
    float heading = std::atan(b.slope(z));
    Vec3 right{std::cos(heading), 0, -std::sin(heading)};
    out.push_back(Vec3{b.x(z), 0, z} + right * offset);
  };
  at(from);
  if (b.amplitude[0] != 0)
    for (float z = std::floor(from / kWaypointStep + 1) * kWaypointStep; z < kFinishZ - 0.01f;
         z += kWaypointStep)
      at(z);
  at(kFinishZ);
  return out;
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
    if (o.kind == ObstacleKind::Slider) o.swing = kBlockSwing;
    lv.obstacles.push_back(o);
  }
}

// Seconds the bot-like careful player with runner 0 should beat the nearest opponent by: plenty on the
// first level, where a knock-down still wins, falling to under a second on the last levels, where every
// wasted wait loses.
float winning_margin(int index, Random& rng) {
  float t = float(std::min(index, kLevels - 2)) / float(kLevels - 2);
  return (index < 3 ? 3.8f : 3.1f) - 2.4f * t + 0.25f * signed_unit(rng);
}

// How far along the path a runner is at each frame from the tap, and when it reaches the finish trigger.
struct Run {
  std::vector<float> track;
  float time = 0;
  int hits = 0;
};

// A runner on the level, released `tap` seconds after the level started.
struct Mover {
  float start = 0;    // metres up the path
  float speed = 0;    // metres of path per second
  float lateral = 0;  // metres right of the path
  float tap = 0;
  // A careful runner waits short of an obstacle that would meet it while it crosses; any other is knocked
  // down by it for `down` seconds, once per obstacle.
  bool careful = false;
  float down = 0;
  // Room kept from a moving part: none for the careful player, which forecasts the real shapes; a
  // knock-down counts only where the parts truly overlap.
  float clearance = 0;
};

Run run_line(const Level& lv, const Mover& m) {
  const float goal = lv.path_length - kFinishHalfDepth - kRunnerRadius;
  Run run;
  float s = m.start, t = 0, up_at = 0;
  std::size_t next = 0;
  while (s < goal && t < 600) {
    run.track.push_back(s);
    while (next < lv.obstacles.size() && s > lv.obstacles[next].at + lv.obstacles[next].reach()) ++next;
    const float step = m.speed * kFrame;
    bool go = t >= up_at;
    if (go && next < lv.obstacles.size()) {
      const Obstacle& o = lv.obstacles[next];
      const float z0 = o.at - o.reach(), z1 = o.at + o.reach();
      if (m.careful && s < z0 && s + step >= z0) {
        for (float u = m.tap + t; u <= m.tap + t + (z1 - s) / m.speed + kFrame && go; u += kFrame)
          go = !o.blocks(u, m.lateral, m.clearance);
      } else if (!m.careful && s + step >= z0 && o.blocks(m.tap + t, m.lateral, m.clearance)) {
        ++run.hits;
        up_at = t + m.down;
        ++next;  // up again it runs on through the same obstacle
        go = false;
      }
    }
    if (go) s += step;
    t += kFrame;
  }
  run.time = t;
  return run;
}

constexpr int kDraws = 40;
constexpr float kPlayerDown = 2.8f, kOpponentDown = 4.5f;
constexpr float kOpponentSpread = 0.8f;  // each further opponent in line aims this much slower
constexpr float kLongestStagger = 18;    // an opponent starts at most this far up the track
// An opponent is paced to pass every sweeping block by this much more room than a runner needs, so that
// the race it was paced for is the race it runs.
constexpr float kOpponentRoom = 0.3f;
// The never-let-go player is counted as knocked down only where the obstacle reaches this far into it.
constexpr float kSureHit = -0.2f;
// Narrower than what the race camera shows, so that the sight planned here is the sight the race has.
constexpr float kSightBehind = 2, kSightAhead = 25;
constexpr float kWantedSight = 0.65f;
// Tap moments the never-let-go player is tried at: a player taps the start whenever they like.
constexpr float kTaps[] = {0, 0.05f, 0.1f, 0.2f, 0.4f, 0.8f, 1.2f, 1.6f, 2.0f, 2.4f, 2.8f};
// A tap at once, as the bot makes it: what the balance is measured at, so it counts most.
constexpr float kTapAtOnce = 0.2f;
constexpr float kSteadyPace = 0.4f;  // seconds a careful race may vary over the taps at once

float player_speed(int runner) {
  return kRunnerSpeed * kRunners[runner].speed_multiplier / 10;
}

float lane_length(const Bends& b, int j, float from) {
  return line_length(lane_line(b, kLaneOffsets[j + 1], from));
}

Mover careful_player(int runner, float tap = 0) {
  return {.start = 0, .speed = player_speed(runner), .tap = tap, .careful = true};
}

Mover opponent_mover(const Level& lv, std::size_t j, float tap) {
  return {.start = lv.opponent_starts[j],
          .speed = lv.opponent_paces[j],
          .lateral = kLaneOffsets[j + 1],
          .tap = tap,
          .down = kOpponentDown};
}

// Share of the player's race with one of the opponents in sight.
float share_in_sight(const std::vector<Run>& opponents, const Run& player) {
  int seen = 0;
  for (std::size_t k = 0; k < player.track.size(); ++k) {
    bool any = false;
    for (const Run& o : opponents) {
      const float gap = (k < o.track.size() ? o.track[k] : o.track.back()) - player.track[k];
      any = any || (gap >= -kSightBehind && gap <= kSightAhead);
    }
    seen += any;
  }
  return player.track.empty() ? 0 : float(seen) / float(player.track.size());
}

// Each opponent aims to finish just behind the careful player, starting as far up the track as keeps it in
// the player's sight longest: the player chases it down instead of leaving it behind at once.
void pace_opponents(Level& lv, const Bends& b, Random& rng) {
  const Run careful = run_line(lv, careful_player(0));
  // Whether a wait costs a whole cycle turns on a frame: paced on the mean over the tap moments.
  lv.careful_time = 0;
  for (float tap : kTaps)
    lv.careful_time += run_line(lv, careful_player(0, tap)).time / float(std::size(kTaps));
  const float margin = winning_margin(lv.index, rng);
  const float goal = lv.path_length - kFinishHalfDepth - kRunnerRadius;
  lv.opponent_speeds.clear();
  lv.opponent_paces.clear();
  lv.opponent_starts.clear();
  lv.opponent_times.clear();
  // Which of them is the closest threat changes from level to level.
  const int count = levels::opponent_count(lv.index);
  const int leader = count > 0 ? rng.range(0, count) : 0;
  for (int j = 0; j < count; ++j) {
    const int rank = (j - leader + count) % count;
    const float target = lv.careful_time + margin + kOpponentSpread * float(rank);
    float best_start = 0, best_seen = -2;
    for (float start = 0; start <= kLongestStagger; start += 1) {
      Mover m{.start = start,
              .speed = (goal - start) / target,
              .lateral = kLaneOffsets[j + 1],
              .down = kOpponentDown,
              .clearance = kOpponentRoom};
      const Run run = run_line(lv, m);
      // A start that runs it into a sweeping block counts only when every start does.
      const float seen = share_in_sight({run}, careful) - float(run.hits);
      if (seen > best_seen + 0.01f) best_start = start, best_seen = seen;
    }
    const float pace = (goal - best_start) / target;
    lv.opponent_starts.push_back(best_start);
    lv.opponent_paces.push_back(pace);
    lv.opponent_speeds.push_back(pace * lane_length(b, j, best_start) / (lv.path_length - best_start));
    lv.opponent_times.push_back(run_line(lv, opponent_mover(lv, std::size_t(j), 0)).time);
  }
  std::vector<Run> opponents;
  for (std::size_t j = 0; j < lv.opponent_paces.size(); ++j)
    opponents.push_back(run_line(lv, opponent_mover(lv, j, 0)));
  lv.planned_sight = share_in_sight(opponents, careful);
}

// Taps at which the level fails its lesson: from the fourth level on a player who never lets go must lose
// whenever they tapped the start, and on the first three they must at least be knocked down. A tap at once
// counts most. From the fifth level on, a race with the opponents out of sight most of the time fails too,
// as does one whose careful pace turns on the frame of the tap.
int failed_lessons(const Level& lv) {
  int failed = lv.index >= 4 && !lv.opponent_paces.empty() && lv.planned_sight < kWantedSight ? 50 : 0;
  // A careful race whose length turns on the frame of the tap makes the pace a gamble.
  float quickest = 1e9f, slowest = 0;
  for (float tap : kTaps) {
    if (tap > kTapAtOnce) break;
    const float t = run_line(lv, careful_player(0, tap)).time;
    quickest = std::min(quickest, t), slowest = std::max(slowest, t);
  }
  if (slowest - quickest > kSteadyPace) failed += 50;
  for (float tap : kTaps) {
    const int weight = tap <= kTapAtOnce ? 100 : 1;
    const Run holder =
        run_line(lv, {.speed = player_speed(0), .tap = tap, .down = kPlayerDown, .clearance = kSureHit});
    if (lv.index < 3) {
      failed += weight * (holder.hits == 0);
      continue;
    }
    float first = 1e9f;
    for (std::size_t j = 0; j < lv.opponent_paces.size(); ++j)
      first = std::min(first, run_line(lv, opponent_mover(lv, j, tap)).time);
    failed += weight * (!lv.opponent_paces.empty() && holder.time <= first);
  }
  return failed;
}

Level design_level(int index) {
  Random rng(7919u + static_cast<std::uint64_t>(index));
  float hardness = float(index) / float(kLevels - 1);
  Bends b;
  if (index >= 20) {
    float grow = float(index - 20) / float(kLevels - 1 - 20);
    const float reach[3] = {14 + 16 * grow, 6 + 8 * grow, 3 + 3 * grow};
    // The widest bend always swings well out; the finer ones add wiggles on top, either way.
    b.amplitude[0] = (rng.value() < 0.5f ? -1.0f : 1.0f) * (0.6f + 0.4f * rng.value()) * reach[0];
    for (int k = 1; k < 3; ++k) b.amplitude[k] = signed_unit(rng) * reach[k];
    while (b.smallest_radius() < kMinBendRadius)
      for (float& a : b.amplitude) a *= 0.9f;
  }
  // The obstacles are drawn again until the level teaches its lesson at every tap moment, or the best
  // of a fixed number of draws.
  Level best;
  int best_failed = 1 << 30;
  for (int attempt = 0; attempt < kDraws && best_failed > 0; ++attempt) {
    Level lv;
    lv.index = index;
    lv.bends = index >= 20;
    lay_out_path(lv, b);
    lv.path_length = line_length(lv.path);
    place_obstacles(lv, rng, hardness);
    pace_opponents(lv, b, rng);
    int failed = failed_lessons(lv);
    if (failed < best_failed) best = std::move(lv), best_failed = failed;
  }
  Level& lv = best;
  for (std::size_t j = 0; j < lv.opponent_starts.size(); ++j)
    lv.lanes.push_back(lane_line(b, kLaneOffsets[j + 1], lv.opponent_starts[j]));
  lv.crowns = {clear_of_obstacles(lv, 0.3f * lv.path_length, 1.5f),
               clear_of_obstacles(lv, 0.62f * lv.path_length, 1.5f)};
  lv.checkpoint = clear_of_obstacles(lv, 0.5f * lv.path_length, 1.5f);
  lv.cash = clear_of_obstacles(lv, 0.8f * lv.path_length, 1.5f);
  lv.careful_time_second = run_line(lv, careful_player(1)).time;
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

}  // namespace ps::gen

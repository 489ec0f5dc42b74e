// The design of every race level: path, lanes, moving obstacles, pickups and opponent pace, tuned by
// running a careful player along the level before the opponents' speeds are fixed.
#pragma once

#include <string>
#include <vector>

#include "engine/curve.h"
#include "engine/math.h"
#include "tools/scene_gen/obstacle_shapes.h"

namespace ps::gen {

inline constexpr int kLevels = 51;
inline constexpr float kRunnerSpeed = 8;      // world units per second of the player's path timeline
inline constexpr float kRunnerRadius = 0.4f;  // the runners' capsule
inline constexpr float kFinishZ = 120;        // every level path ends at (0, 0, kFinishZ)
inline constexpr float kFinishHalfDepth = 1;  // the finish trigger reaches this far either side of the line
inline constexpr float kRunUpSeconds = 3;     // no obstacle within this much of any path's timeline
inline constexpr float kTapDelay = 1;         // seconds a player takes to tap the start, for tuning
inline constexpr float kWinnableLead =
    1.06f;  // opponents take at least this much longer than a careful runner 1
inline constexpr float kLaneOffsets[4] = {0, -2.8f, 2.8f,
                                          -5.4f};  // player, oppoch1..oppoch3 (to the right: +)

enum class ObstacleKind { Slider, Pendulum, Spinner };

struct Obstacle {
  ObstacleKind kind;
  float at;         // distance along the level path of the obstacle's centre line
  float period;     // seconds per cycle: a slide there and back, a swing, or a full turn
  float phase;      // degrees into the cycle when the level starts
  float swing = 0;  // sliding blocks: the centre travels this far either side of the player's lane
  // Whether the moving part comes within `clearance` of a runner `lateral` metres right of the player's
  // lane, this many seconds after the level started.
  bool blocks(float seconds, float lateral = 0, float clearance = kClearance) const;
  // How far along the path, either side of `at`, a runner comes within `clearance` of the moving part.
  float reach(float clearance = kClearance) const;
};

struct Level {
  int index = 0;
  bool bends = false;
  std::vector<Vec3> path;                // the player's line, waypoints from the start to the finish
  std::vector<std::vector<Vec3>> lanes;  // one line per opponent, parallel to the path
  std::vector<float> opponent_speeds;    // world units per second, per opponent
  std::vector<float> opponent_times;     // seconds each opponent needs to finish when nothing strikes it
  std::vector<Obstacle> obstacles;       // in path order
  std::vector<float> crowns;             // distances along the path of the crown pickups
  float checkpoint = 0;                  // distance along the path of the checkpoint
  float cash = 0;                        // distance along the path of the coin pickup
  float path_length = 0;
  float careful_time = 0;         // seconds the careful player with runner 0 needs to finish
  float careful_time_second = 0;  // the same with runner 1
};

// Every level, the same for every run.
std::vector<Level> design_levels();

// The curve a path follower moves along through a waypoint line.
Curve curve_of(const std::vector<Vec3>& line);
float line_length(const std::vector<Vec3>& line);
// A point and heading (degrees about Y) along such a curve, by distance.
struct PathPlace {
  Vec3 point;
  float heading;
};
PathPlace place_on(const Curve& curve, float distance);

// Seconds a careful player needs to reach the finish with the given speed multiplier (10 = runner 0):
// it holds, and stops short of an obstacle unless the obstacle stays clear while it passes.
float careful_finish_time(const Level& level, float speed_multiplier);

}  // namespace ps::gen

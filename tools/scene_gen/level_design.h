// The design of every race level: path, lanes, moving obstacles, pickups and opponent pace, tuned by
// running a careful player, and one who never lets go, along the level before the opponents' speeds and
// starts are fixed.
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
  std::vector<float> opponent_speeds;    // world units per second along its own line, per opponent
  std::vector<float> opponent_paces;     // the same in metres of the player's path
  std::vector<float> opponent_starts;    // metres up the track each opponent starts
  std::vector<float> opponent_times;     // seconds each opponent needs to finish, knock-downs included
  std::vector<Obstacle> obstacles;       // in path order
  std::vector<float> crowns;             // distances along the path of the crown pickups
  float checkpoint = 0;                  // distance along the path of the checkpoint
  float cash = 0;                        // distance along the path of the coin pickup
  float path_length = 0;
  float careful_time = 0;         // seconds the careful player with runner 0 needs to finish, from the tap
  float careful_time_second = 0;  // the same with runner 1
  float planned_sight = 0;        // share of that race with an opponent in the player's sight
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

}  // namespace ps::gen

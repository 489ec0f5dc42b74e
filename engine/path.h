// Waypoint paths, and the path follower that moves an object along one on a seekable timeline.
#pragma once

#include <string>
#include <vector>

#include "engine/curve.h"
#include "engine/type_registry.h"

namespace ps {

class WaypointPath : public Component {
 public:
  static constexpr std::string_view kTypeName = "WaypointPath";
  static void reflect(TypeBuilder<WaypointPath>& b) { b.field("points", &WaypointPath::points); }

  std::vector<Vec3> points;  // local to the path's object

  std::vector<Vec3> world_points() const;
};

enum class LoopType { None, Loop, Yoyo };

class PathFollower : public Component {
 public:
  static constexpr std::string_view kTypeName = "PathFollower";
  static void reflect(TypeBuilder<PathFollower>& b) {
    b.field("path", &PathFollower::path)
        .field("speed", &PathFollower::speed)
        .field("loop_type", &PathFollower::loop_type)
        .field("loops", &PathFollower::loops)
        .field("start_waypoint", &PathFollower::start_waypoint)
        .field("start_on_enable", &PathFollower::start_on_enable)
        .state("position", &PathFollower::t_)
        .state("playing", &PathFollower::playing_)
        .op("start", &PathFollower::start)
        .op("resume", &PathFollower::resume)
        .op("stop", &PathFollower::stop);
  }

  CompRef<WaypointPath> path;
  float speed = 5.0f;              // world units per second along the curve
  std::string loop_type = "none";  // none, loop, yoyo
  int loops = 1;
  int start_waypoint = 0;
  bool start_on_enable = false;  // begin the first time the component is enabled

  void set_path(WaypointPath& p) { path = CompRef<WaypointPath>(&p); }
  // Builds the timeline from the start waypoint and plays it.
  void start();
  // Stops in place; a positive pause_time resumes by itself after that many game seconds.
  void pause(float pause_time);
  void resume();
  // Ends the run and discards the timeline; the object stays where it is.
  void stop();
  bool has_timeline() const { return has_timeline_; }
  bool playing() const { return playing_ && !paused_; }
  bool paused() const { return paused_; }
  // Full duration in seconds, every loop included; 0 without a timeline.
  float duration() const;
  float position() const { return t_; }
  // Places and orients the object at that point of the timeline; nothing without a timeline.
  void set_position(float seconds);

  void on_start() override;
  void update() override;

 private:
  void place();
  LoopType loop_kind() const;

  Curve curve_;
  bool has_timeline_ = false;
  bool playing_ = false;
  bool paused_ = false;
  double resume_at_ = -1;
  float t_ = 0;
  float leg_ = 0;  // seconds of one pass along the path
};

}  // namespace ps

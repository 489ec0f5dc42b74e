/*
 * Moves an object along a world-space curve as a function of time. start() builds the curve and
 * the duration of one pass; update() and set_position() then change only t_, and place() derives
 * pass, distance and facing from it.
 */
#include "engine/path.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace ps {

std::vector<Vec3> WaypointPath::world_points() const {
  std::vector<Vec3> out;
  out.reserve(points.size());
  const Transform& t = game_object().transform();
  for (Vec3 p : points) out.push_back(t.transform_point(p));
  return out;
}

LoopType PathFollower::loop_kind() const {
  if (loop_type == "loop") return LoopType::Loop;
  if (loop_type == "yoyo") return LoopType::Yoyo;
  return LoopType::None;
}

void PathFollower::start() {
  std::vector<Vec3> pts = path.get().world_points();
  // The inner max keeps the upper bound at 0 for an empty path, since std::clamp needs low <=
  // high.
  std::size_t first =
      static_cast<std::size_t>(std::clamp(start_waypoint, 0, std::max(0, int(pts.size()) - 1)));
  curve_.build(std::span<const Vec3>(pts).subspan(std::min(first, pts.size())));
  // A speed of zero or less gives a zero leg, which place() checks before dividing by it.
  leg_ = speed > 0 ? curve_.length() / speed : 0;
  has_timeline_ = true;
  playing_ = true;
  paused_ = false;
  resume_at_ = -1;
  t_ = 0;
  place();
}

void PathFollower::pause(float pause_time) {
  if (!has_timeline_) return;
  paused_ = true;
  // -1 means no timed resume: update() then waits until resume() is called.
  resume_at_ = pause_time > 0 ? engine().clock().time() + pause_time : -1;
}

void PathFollower::resume() {
  paused_ = false;
  resume_at_ = -1;
}

void PathFollower::stop() {
  has_timeline_ = false;
  playing_ = false;
  paused_ = false;
}

float PathFollower::duration() const {
  if (!has_timeline_) return 0;
  int passes = loop_kind() == LoopType::None ? 1 : std::max(1, loops);
  return leg_ * static_cast<float>(passes);
}

void PathFollower::set_position(float seconds) {
  if (!has_timeline_) return;
  t_ = std::clamp(seconds, 0.0f, duration());
  place();
}

void PathFollower::on_start() {
  if (start_on_enable && !has_timeline_) start();
}

void PathFollower::update() {
  if (!has_timeline_ || !playing_) return;
  if (paused_) {
    if (resume_at_ < 0 || engine().clock().time() < resume_at_) return;
    resume();
  }
  t_ += engine().clock().delta_time();
  if (t_ >= duration()) {
    t_ = duration();
    playing_ = false;
  }
  place();
}

void PathFollower::place() {
  if (leg_ <= 0) {
    if (curve_.length() == 0 && !path.get().points.empty())
      game_object().transform().set_position(curve_.point_at(0));
    return;
  }
  float pass = std::floor(t_ / leg_);
  float local = t_ - pass * leg_;
  // With leg_ 2 and 3 loops, t_ 6 would floor to pass 3, one too many; it becomes pass 2 with
  // local 2, the end of the last pass.
  if (t_ >= duration() && t_ > 0) {  // the very end belongs to the last pass
    pass = std::round(duration() / leg_) - 1;
    local = leg_;
  }
  bool backwards = loop_kind() == LoopType::Yoyo && static_cast<long>(pass) % 2 == 1;
  // Yoyo with leg_ 2, speed 5 and t_ 3: pass 1 runs backwards, local is 1, so d is (2 - 1) * 5 =
  // 5.
  float d = (backwards ? leg_ - local : local) * speed;
  Transform& tr = game_object().transform();
  tr.set_position(curve_.point_at(d));
  Vec3 dir = curve_.tangent_at(d);
  if (backwards) dir = -dir;
  // A zero tangent gives no direction to face, so the rotation stays as it was.
  if (dot(dir, dir) > 0) tr.set_rotation(look_rotation(dir));
}

}  // namespace ps

/*
 * Turns the real time elapsed since the component was enabled into a pose, then sizes the hand and
 * ring and fades the ring to match. The pose is computed afresh each frame, so nothing accumulates
 * and on_enable restarts the cycle just by noting the time.
 */
#include "race/hold_hint.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/player_options.h"

namespace ps {

namespace {

constexpr float kShrink = 0.1f;  // the hand's size given up at the bottom of the press
// Within a period: down by kDownBy, held till kLiftAt, up by kUpBy; the ring spreads from kDownBy for
// kRingFor.
constexpr double kDownBy = 0.25, kLiftAt = 0.45, kUpBy = 0.7, kRingFor = 0.6;

float eased(double k) {
  const auto x = static_cast<float>(std::clamp(k, 0.0, 1.0));
  return x * x * (3 - 2 * x);
}

}  // namespace

HoldHint::Pose HoldHint::pose_at(double t, bool still) {
  if (still) return {1, 0.7f, 0.5f};
  const double u = std::fmod(std::max(t, 0.0), kPeriod) / kPeriod;
  Pose p{0, 0.35f, 0};
  // The clamp in eased makes the holds: at u = 0.35 the press stays 1, at 0.575, halfway up, it is
  // 0.5, and past kUpBy it stays 0.
  p.press = u < kLiftAt ? eased(u / kDownBy) : 1 - eased((u - kLiftAt) / (kUpBy - kLiftAt));
  if (u >= kDownBy && u < kDownBy + kRingFor) {
    const auto k = static_cast<float>((u - kDownBy) / kRingFor);
    p.ring = 0.35f + 0.65f * k;
    p.ring_alpha = 0.8f * (1 - k);
  }
  return p;
}

void HoldHint::on_enable() {
  since_ = engine().clock().real_time();
}

void HoldHint::update() {
  show(pose_at(engine().clock().real_time() - since_, player_options(engine()).reduced_motion));
}

void HoldHint::show(const Pose& pose) {
  UiRect& h = *hand;
  UiRect& r = ring->game_object().require_component<UiRect>();
  // Captured on the first show only; reading already scaled rectangles again would compound the
  // shrink.
  if (!kept_) {
    hand_ = {h.offset, h.tall_offset, h.size, h.tall_size};
    ring_size_ = r.size;
    ring_tall_size_ = r.tall_size;
    kept_ = true;
  }
  const float k = 1 - kShrink * pose.press;
  h.size = hand_.size * k;
  h.tall_size = hand_.tall_size * k;
  // Moving down by half the lost height keeps the bottom edge still: 100 high becomes 90, moved 5.
  h.offset = hand_.offset - Vec3{0, (hand_.size.y - h.size.y) / 2, 0};
  h.tall_offset = hand_.tall_offset - Vec3{0, (hand_.tall_size.y - h.tall_size.y) / 2, 0};
  r.size = ring_size_ * pose.ring;
  r.tall_size = ring_tall_size_ * pose.ring;
  ring->alpha = pose.ring_alpha;
}

}  // namespace ps

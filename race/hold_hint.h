// HoldHint: the first-hold hint's finger pressing down and up once a second, a ring spreading from the
// fingertip at each touch; held still, pressed, under reduced motion. Presentation only.
#pragma once

#include "engine/type_registry.h"
#include "engine/visuals.h"

namespace ps {

class HoldHint : public Component {
 public:
  static constexpr std::string_view kTypeName = "HoldHint";
  static void reflect(TypeBuilder<HoldHint>& b) {
    b.field("hand", &HoldHint::hand).field("ring", &HoldHint::ring);
  }

  CompRef<UiRect> hand;  // shrinks towards its bottom edge as it presses, so it never leaves its rectangle
  CompRef<Image> ring;   // grows within its rectangle from the touch and fades

  struct Pose {
    float press = 0;  // 0 up, 1 all the way down
    float ring = 0;   // the ring's share of its rectangle
    float ring_alpha = 0;
    bool operator==(const Pose&) const = default;
  };
  static constexpr double kPeriod = 1.0;
  // The press `t` seconds after the hint showed; `still`: the same pressed pose at every t.
  static Pose pose_at(double t, bool still);

  void on_enable() override;
  void update() override;

 private:
  struct Rest {
    Vec3 offset, tall_offset, size, tall_size;
  };
  void show(const Pose& pose);
  double since_ = 0;
  bool kept_ = false;
  Rest hand_{};
  Vec3 ring_size_{}, ring_tall_size_{};
};

}  // namespace ps

// The autoplay bot: holds the hold control in a race and lets go when a moving obstacle is about to cross
// the path just ahead, by forecasting the obstacles' cycles; it stops once its runner has finished.
#pragma once

#include <vector>

namespace ps {

class Collider;
class Runtime;

class Autoplay {
 public:
  // Acts before every frame of the runtime, through the same control presses a player makes.
  explicit Autoplay(Runtime& runtime);

  void set_enabled(bool on);
  bool enabled() const { return enabled_; }

 private:
  void before_frame();
  void set_holding(bool hold);
  bool safe_to_hold();

  Runtime& rt_;
  bool enabled_ = false;
  bool holding_ = false;
};

}  // namespace ps

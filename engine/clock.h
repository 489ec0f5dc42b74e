// The game clock: fixed real-time frames, a time scale, scaled frame time and game time.
#pragma once

#include <cstdint>

namespace ps {

class Clock {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  // Starts the next frame: real time moves one fixed frame, game time that frame times the scale.
  void advance() {
    ++frame_;
    real_time_ = static_cast<double>(frame_) * kFrameSeconds;
    delta_time_ = static_cast<float>(kFrameSeconds * static_cast<double>(time_scale_));
    time_ += static_cast<double>(delta_time_);
  }

  float time_scale() const { return time_scale_; }
  void set_time_scale(float s) { time_scale_ = s < 0 ? 0 : s; }
  // Scaled duration of the current frame, seconds.
  float delta_time() const { return delta_time_; }
  float unscaled_delta_time() const { return static_cast<float>(kFrameSeconds); }
  double time() const { return time_; }
  double real_time() const { return real_time_; }
  std::uint64_t frame() const { return frame_; }

 private:
  float time_scale_ = 1.0f;
  float delta_time_ = 0;
  double time_ = 0;
  double real_time_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace ps

// Where the sound player's voices are heard: the desktop's SDL device or the page's Web Audio graph. The
// player keeps the voices' bookkeeping and their gain; an output only starts, stops and pauses what it is
// told.
#pragma once

#include <cstdint>
#include <string>

namespace ps {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;

  // False without a device (no sound card, a test machine): the player then asks for nothing.
  virtual bool available() const = 0;
  // Makes `clip` ready to start, outside any lock the output holds; false when it cannot be read (said once
  // on stderr).
  virtual bool load(const std::string& clip) = 0;
  // The changes between begin() and end() reach the output together.
  virtual void begin() {}
  virtual void end() {}
  // `gain` 0..1. A voice that plays once ends by itself; a loop ends at stop().
  virtual void start(std::uint64_t voice, const std::string& clip, bool loop, float gain) = 0;
  virtual void stop(std::uint64_t voice) = 0;
  // The voice plays on to its end and is told nothing more.
  virtual void let_finish(std::uint64_t voice) = 0;
  virtual void set_gain(std::uint64_t voice, float gain) = 0;
  // Every voice that plays once goes back to its start, to be heard whole when the output runs again.
  virtual void rewind_once_only() = 0;
  virtual void set_paused(bool paused) = 0;
};

}  // namespace ps

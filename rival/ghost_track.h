// A run's ghost: the runner's timeline position and pose at every race step, bounded, and its compact text
// (delta-coded and checked) as the store keeps it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ps {

class GhostTrack {
 public:
  // Five minutes of race time; a longer run keeps no ghost.
  static constexpr std::size_t kMaxSteps = 60 * 60 * 5;

  // False, and nothing kept, once the track is full.
  bool push(float position, int state);
  void clear();
  std::size_t size() const { return positions_.size(); }
  bool empty() const { return positions_.empty(); }
  bool full() const { return positions_.size() >= kMaxSteps; }
  // Past the end, the last step: a ghost that has finished stays at the line.
  float position(std::size_t step) const;
  int state(std::size_t step) const;
  const std::vector<float>& positions() const { return positions_; }
  const std::vector<std::uint8_t>& states() const { return states_; }
  bool operator==(const GhostTrack&) const = default;

 private:
  std::vector<float> positions_;
  std::vector<std::uint8_t> states_;
};

// What a ghost was run on: the level and the length of the runner's timeline there. A ghost of another
// level or another track (the content changed) is foreign.
struct GhostTrackKey {
  int level = 0;
  float duration = 0;
};

// Why a ghost text was refused, in words for the log.
class GhostRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string encode_ghost(const GhostTrack& track, const GhostTrackKey& key);
// The text of a ghost's bytes: them, their check and the text form. What encode_ghost ends with.
std::string seal_ghost(std::string bytes);
// The bytes the text stands for (before its text form), for measuring.
std::size_t encoded_ghost_bytes(std::string_view text);
// Throws GhostRefused when the text is damaged, made for another level or track, or out of bounds.
GhostTrack decode_ghost(std::string_view text, const GhostTrackKey& expected);

}  // namespace ps

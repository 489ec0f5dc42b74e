// The ghost reader behind its check: any bytes, sealed as the store would hold them, are a ghost of the
// expected level whose every step stands on the track and which comes back the same once written again, or
// a GhostRefused. Unsealed, any text is refused or read the same way.
#include <string>

#include "rival/ghost_track.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// Level 0's track in the content the seed was taken from.
constexpr ps::GhostTrackKey kKey{0, 15.0f};

void check_read(std::string_view text) {
  try {
    ps::GhostTrack track = ps::decode_ghost(text, kKey);
    if (track.size() > ps::GhostTrack::kMaxSteps) ps::fuzz::finding("a ghost longer than the bound reads");
    for (float p : track.positions())
      if (!(p >= 0 && p <= kKey.duration)) ps::fuzz::finding("a ghost off its track reads");
    if (!(ps::decode_ghost(ps::encode_ghost(track, kKey), kKey) == track))
      ps::fuzz::finding("a ghost read and written again comes back changed");
  } catch (const ps::GhostRefused&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes = ps::fuzz::as_text(data, size);
  check_read(ps::seal_ghost(std::string(bytes)));
  check_read(bytes);
  return 0;
}

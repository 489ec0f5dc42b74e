// The replay reader. The input is a recording's body, sealed here with its checksum so the fuzzer gets past
// the seal into the reader proper; a leading '!' feeds the text unsealed instead.
#include "app/replay/recording.h"
#include "app/runtime/fnv1a.h"
#include "race/level_catalogue.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string magic = [] {
    const std::string empty = ps::write_recording({});
    return empty.substr(0, empty.find('\n') - ps::fnv1a_hex("").size());
  }();
  constexpr std::string_view kFile = "fuzz.replay";
  const std::string_view input = ps::fuzz::as_text(data, size);
  const std::string text = !input.empty() && input[0] == '!'
                               ? std::string(input.substr(1))
                               : magic + ps::fnv1a_hex(input) + "\n" + std::string(input);
  try {
    const ps::Recording r = ps::read_recording(text, std::string(kFile));
    // What reads must be playable: the player casts none of it again.
    if (r.race && (*r.race < 0 || *r.race > ps::levels::kLastLevel))
      ps::fuzz::finding("a level out of range reads");
    for (std::size_t i = 0; i < r.inputs.size(); ++i) {
      if (r.inputs[i].second.occurrence < 0) ps::fuzz::finding("a negative occurrence reads");
      if (i && r.inputs[i].first < r.inputs[i - 1].first) ps::fuzz::finding("inputs out of frame order read");
    }
    // What was read must write back into a recording that reads the same.
    if (ps::write_recording(ps::read_recording(ps::write_recording(r), std::string(kFile))) !=
        ps::write_recording(r))
      ps::fuzz::finding("a recording does not read back the same");
  } catch (const ps::ReplayError& e) {
    ps::fuzz::expect_names_file(e.what(), kFile);
  }
  return 0;
}

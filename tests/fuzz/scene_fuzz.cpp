// Scene files with every game behaviour registered: built and run one frame, or refused with file:line.
#include <cctype>

#include "app/runtime/game_types.h"
#include "engine/engine.h"
#include "engine/scene_loader.h"
#include "engine/type_registry.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    ps::register_game_types(ps::types());
    return true;
  }();
  (void)registered;
  constexpr std::string_view kFile = "fuzz.json";
  ps::Engine engine;
  try {
    engine.load_scene_text(ps::fuzz::as_text(data, size), std::string(kFile));
  } catch (const ps::SceneError& e) {
    const std::string_view what = e.what();
    ps::fuzz::expect_names_file(what, kFile);
    if (what.size() <= kFile.size() + 1 || !std::isdigit(static_cast<unsigned char>(what[kFile.size() + 1])))
      ps::fuzz::finding("scene error without a line: " + std::string(what));
    if (!engine.objects().empty()) ps::fuzz::finding("a refused scene left objects behind");
    return 0;
  }
  // Behaviours fault on odd field values; the dispatcher must contain every one of them.
  engine.step();
  return 0;
}

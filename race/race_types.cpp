#include "race/race_types.h"

#include "engine/type_registry.h"
#include "race/game_manager.h"
#include "race/path_input_demo.h"
#include "race/smooth_follow.h"

namespace ps {

void register_race_types(TypeRegistry& r) {
  r.add<GameManager>();
  r.add<PathInputDemo>();
  r.add<SmoothFollow>();
}

}  // namespace ps

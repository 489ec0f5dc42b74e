/*
 * Adds the run recorder, ghost runner and win card components to the caller's type registry.
 */
#include "rival/rival_types.h"

#include "engine/type_registry.h"
#include "rival/ghost_runner.h"
#include "rival/rival_run.h"
#include "rival/win_record.h"

namespace ps {

void register_rival_types(TypeRegistry& r) {
  r.add<RivalRun>();
  r.add<GhostRunner>();
  r.add<WinRecord>();
}

}  // namespace ps

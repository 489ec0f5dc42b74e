// The level's opponent runners: looked up by tag into a behaviour's three fields, and stopped.
#pragma once

#include <array>

#include "engine/object_ref.h"

namespace ps {

using OpponentFields = std::array<ObjRef*, 3>;

// Fills the first k fields (k from the level catalogue) from the active objects with the opponent tags;
// a tag that finds nothing empties its field, fields beyond k keep their value.
void look_up_opponents(int level, const OpponentFields& fields);

// Stops the path followers of the level's first k opponents, in order; an empty field faults there.
void stop_opponents(int level, const OpponentFields& fields);

}  // namespace ps

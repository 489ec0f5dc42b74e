// Registers the rival's behaviours: the run's record and ghost track, the ghost runner, the win card's
// record.
#pragma once

namespace ps {

class TypeRegistry;
void register_rival_types(TypeRegistry& r);

}  // namespace ps

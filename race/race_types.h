// Registers the race scene's behaviours: GameManager, PathInputDemo, SmoothFollow.
#pragma once

namespace ps {

class TypeRegistry;
// Also installs the resets of the folder's class-wide fields.
void register_race_types(TypeRegistry& r);

}  // namespace ps

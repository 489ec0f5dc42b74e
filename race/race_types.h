// Registers the race scene's behaviours: GameManager, PathInputDemo, SmoothFollow.
#pragma once

namespace ps {

class TypeRegistry;
void register_race_types(TypeRegistry& r);

}  // namespace ps

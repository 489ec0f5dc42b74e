// The central list of every game folder's registration (behaviour types, class-wide resets, the ad manager
// behind ad_instance()), called once per process: a folder left out is a link error, not a silent no-op.
#pragma once

namespace ps {

class TypeRegistry;

void register_game_types(TypeRegistry& registry);

}  // namespace ps

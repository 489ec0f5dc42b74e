// The central list of behaviour types: every game folder's registration, called once per process.
#pragma once

namespace ps {

class TypeRegistry;

void register_game_types(TypeRegistry& registry);

}  // namespace ps

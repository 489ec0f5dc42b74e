// Registers the racers' behaviours: player and opponents, finish line, track triggers, crown.
#pragma once

namespace ps {

class TypeRegistry;
void register_racers_types(TypeRegistry& r);

}  // namespace ps

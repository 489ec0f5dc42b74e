// Registers the racers' behaviours: player and opponents, finish line, track triggers, crown.
#pragma once

namespace ps {

class TypeRegistry;
// Also installs the resets of the folder's class-wide fields.
void register_racers_types(TypeRegistry& r);

}  // namespace ps

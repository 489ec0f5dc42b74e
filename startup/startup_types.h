// Registers the start-up folder's behaviours: the boot behaviour, the splash loader and the intro video.
#pragma once

namespace ps {

class TypeRegistry;
// Also installs the resets of the folder's class-wide fields.
void register_startup_types(TypeRegistry& r);

}  // namespace ps

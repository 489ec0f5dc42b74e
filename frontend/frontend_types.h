// Registers the front end's behaviours: the main menu, the character store and the display-model spinner.
#pragma once

namespace ps {

class TypeRegistry;
// Also installs the resets of the folder's class-wide fields.
void register_frontend_types(TypeRegistry& r);

}  // namespace ps

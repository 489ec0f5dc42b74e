// Registers the moving-prop behaviours with the type registry.
#pragma once

namespace ps {

class TypeRegistry;
void register_decor_types(TypeRegistry& r);

}  // namespace ps

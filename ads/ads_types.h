// Registers the ad folder's behaviours: the ad placement manager and the share control.
#pragma once

namespace ps {

class TypeRegistry;
void register_ads_types(TypeRegistry& r);

}  // namespace ps

// Registers the ad folder's behaviours (the ad placement manager and the share control), installs the
// live manager behind ad_instance() and the folder's class-wide resets.
#pragma once

namespace ps {

class TypeRegistry;
void register_ads_types(TypeRegistry& r);

}  // namespace ps

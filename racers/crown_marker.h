// Drawing or hiding a crown marker over its runner, finding the marker by tag while its field is empty.
#pragma once

#include <string_view>

#include "engine/object_ref.h"

namespace ps {

// A marker that is still missing is skipped, so the other markers keep following their flags.
void show_crown_marker(ObjRef& marker, std::string_view tag, bool drawn);

}  // namespace ps

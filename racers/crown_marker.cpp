/*
 * Stores the marker in the caller's field once found, so the tag search repeats only while that
 * field is empty.
 */
#include "racers/crown_marker.h"

#include "engine/engine.h"
#include "engine/visuals.h"

namespace ps {

void show_crown_marker(ObjRef& marker, std::string_view tag, bool drawn) {
  if (!marker) marker = engine().find_with_tag(tag);
  if (GameObject* m = marker.raw()) m->require_component<MeshRenderer>().set_enabled(drawn);
}

}  // namespace ps

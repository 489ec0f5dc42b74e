/*
 * Fills a type registry with the built-in component classes; a new built-in class needs its own
 * line here.
 */
#include "engine/builtins.h"

namespace ps {

void register_builtin_types(TypeRegistry& r) {
  r.add<Animator>();
  r.add<Button>();
  r.add<Collider>();
  r.add<ParticleEffect>();
  r.add<AudioSource>();
  r.add<WaypointPath>();
  r.add<PathFollower>();
  r.add<VideoPlayer>();
  r.add<MeshRenderer>();
  r.add<StripRenderer>();
  r.add<Camera>();
  r.add<UiRect>();
  r.add<TextLabel>();
  r.add<Image>();
}

}  // namespace ps

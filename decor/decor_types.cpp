/*
 * Adds the spinning, swinging and sliding props to the given type registry.
 */
#include "decor/decor_types.h"

#include "decor/pendulum.h"
#include "decor/slider.h"
#include "decor/spinner.h"

namespace ps {

void register_decor_types(TypeRegistry& r) {
  r.add<Spinner>();
  r.add<Pendulum>();
  r.add<Slider>();
}

}  // namespace ps

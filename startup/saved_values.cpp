/*
 * Registers, at static initialisation, a reset of MenuStatics to its start values.
 */
#include "startup/saved_values.h"

#include "engine/statics.h"

namespace ps {
namespace {
const StaticReset reset_menu_statics{[] {
  MenuStatics::CurrentLevel = 0;
  MenuStatics::IsSound = true;
}};
}  // namespace
}  // namespace ps

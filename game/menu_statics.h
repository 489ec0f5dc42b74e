// The level chosen in the menu: a class-wide field of the menu manager that the race scene reads.
#pragma once

#include "engine/statics.h"

namespace ps {

// Lives for the whole process. The reset sits in the header so that every program using the field registers
// it, whichever of its units the linker keeps.
struct MenuStatics {
  static inline int CurrentLevel = 0;  // 0-based level index, 0..50

 private:
  static inline const StaticReset reset_{[] { CurrentLevel = 0; }};
};

}  // namespace ps

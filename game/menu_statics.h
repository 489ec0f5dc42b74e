// The level chosen in the menu: a class-wide field of the menu manager that the race scene reads.
#pragma once

namespace ps {

// Lives for the whole process; the registration of each folder that reads it installs the reset.
struct MenuStatics {
  static inline int CurrentLevel = 0;  // 0-based level index, 0..50

  static void reset() { CurrentLevel = 0; }
};

}  // namespace ps

// Class-wide fields live for the whole process; tests put them back to their start values through here.
#pragma once

#include <functional>

namespace ps {

// Each class with class-wide fields registers how to reset them, once.
void register_static_reset(std::function<void()> reset);
void reset_class_wide_fields();

// Registers at static-initialisation time: `static const StaticReset r{[] { ... }};`
struct StaticReset {
  explicit StaticReset(std::function<void()> f) { register_static_reset(std::move(f)); }
};

}  // namespace ps

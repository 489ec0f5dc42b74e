/*
 * Keeps a list of reset functions, each held once, and runs them in the order they were
 * registered.
 */
#include "engine/statics.h"

#include <algorithm>
#include <vector>

namespace ps {

namespace {
std::vector<void (*)()> resets;
}  // namespace

void register_static_reset(void (*reset)()) {
  if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

void reset_class_wide_fields() {
  for (auto reset : resets) reset();
}

}  // namespace ps

#include "engine/statics.h"

#include <vector>

namespace ps {

static std::vector<std::function<void()>>& resets() {
  static std::vector<std::function<void()>> r;
  return r;
}

void register_static_reset(std::function<void()> reset) {
  resets().push_back(std::move(reset));
}

void reset_class_wide_fields() {
  for (auto& r : resets()) r();
}

}  // namespace ps

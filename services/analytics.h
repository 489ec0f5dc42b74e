// Analytics: the game logs named events without parameters.
#pragma once

#include <string_view>

namespace ps {

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void log_event(std::string_view name) = 0;
};

}  // namespace ps

// Analytics: the game logs named events without parameters; collection can be switched off.
#pragma once

#include <string_view>

namespace ps {

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void log_event(std::string_view name) = 0;
  // Off: events the game logs are neither queued nor sent.
  virtual void set_collection_enabled(bool enabled) = 0;
};

}  // namespace ps

// Delayed calls by operation name and timed routines, both on the game clock and owned by their object.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object_ref.h"

namespace ps {

struct OpInfo;

// One step of a routine: returns the game seconds to wait before the next step, or nothing to end.
using RoutineStep = std::function<std::optional<double>()>;

class Scheduler {
 public:
  void invoke(Component& c, const OpInfo& op, double due);
  void cancel(const Component& c, std::string_view op);
  void start_routine(Component& c, RoutineStep step, double due);
  // Runs every call and routine step due at `now`: due-time order, then schedule order. `run` wraps
  // each call in the fault dispatcher.
  void run_due(double now,
               const std::function<void(Component&, const char* what, const std::function<void()>&)>& run,
               const std::function<double()>& clock_now);
  // Forgets the calls of destroyed objects.
  void purge();
  std::size_t pending() const { return entries_.size(); }
  bool has_invoke(const Component& c, std::string_view op) const;

 private:
  struct Entry {
    double due;
    std::uint64_t seq;
    ObjRef owner;
    Component* component;
    const OpInfo* op;  // null for a routine step
    RoutineStep routine;
  };
  void push(Entry e);
  std::vector<Entry> entries_;  // min-heap on (due, seq)
  std::uint64_t next_seq_ = 0;
};

}  // namespace ps

/*
 * Keeps delayed calls and routine steps in one heap and runs those that are due. invoke and
 * start_routine both push an entry; run_due pops entries in order, hands each live one to run, and
 * pushes a routine back when its step returns a wait. An entry whose owner is gone is dropped when
 * popped or by purge.
 */
#include "engine/scheduler.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/type_registry.h"

namespace ps {

namespace {
// Tolerates the rounding of summed frame times, so a 3 s call fires on the frame that reaches 3 s.
constexpr double kDueSlack = 1e-9;

// The standard heap functions keep the largest element in front, so "greater" here means later,
// which puts the earliest entry there.
bool later(const auto& a, const auto& b) {
  return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}
}  // namespace

void Scheduler::push(Entry e) {
  e.seq = next_seq_++;
  entries_.push_back(std::move(e));
  std::push_heap(entries_.begin(), entries_.end(), [](auto& a, auto& b) { return later(a, b); });
}

void Scheduler::invoke(Component& c, const OpInfo& op, double due) {
  push({due, 0, ObjRef(&c.game_object()), &c, &op, {}});
}

void Scheduler::start_routine(Component& c, RoutineStep step, double due) {
  push({due, 0, ObjRef(&c.game_object()), &c, nullptr, std::move(step)});
}

void Scheduler::cancel(const Component& c, std::string_view op) {
  // Takes out each matching call, not just the first; routine steps have a null op and stay.
  auto gone = std::remove_if(entries_.begin(), entries_.end(),
                             [&](const Entry& e) { return e.component == &c && e.op && e.op->name == op; });
  if (gone == entries_.end()) return;
  entries_.erase(gone, entries_.end());
  std::make_heap(entries_.begin(), entries_.end(), [](auto& a, auto& b) { return later(a, b); });
}

bool Scheduler::has_invoke(const Component& c, std::string_view op) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.component == &c && e.op && e.op->name == op && e.owner;
  });
}

void Scheduler::run_due(double now,
                        const std::function<void(Component&, const char*, const std::function<void()>&)>& run,
                        const std::function<double()>& clock_now) {
  auto cmp = [](auto& a, auto& b) { return later(a, b); };
  while (!entries_.empty() && entries_.front().due <= now + kDueSlack) {
    std::pop_heap(entries_.begin(), entries_.end(), cmp);
    // Taken out of the heap before it runs, because the call may itself schedule or cancel and so
    // change entries_.
    Entry e = std::move(entries_.back());
    entries_.pop_back();
    if (!e.owner) continue;  // its object is gone
    if (e.op) {
      run(*e.component, e.op->name.c_str(), [&] { e.op->call(*e.component, 0); });
    } else {
      // Stays empty if run returns without completing the step, which ends the routine.
      std::optional<double> wait;
      run(*e.component, "routine", [&] { wait = e.routine(); });
      if (wait) {
        // The wait counts from the current clock, not from the old due time, so lateness carries
        // over into later steps.
        e.due = clock_now() + std::max(0.0, *wait);
        // A zero wait resumes next frame, not in this loop.
        if (*wait <= 0) e.due = now + 2 * kDueSlack + 1e-7;
        push(std::move(e));
      }
    }
  }
}

void Scheduler::purge() {
  auto gone = std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.owner; });
  if (gone == entries_.end()) return;
  entries_.erase(gone, entries_.end());
  std::make_heap(entries_.begin(), entries_.end(), [](auto& a, auto& b) { return later(a, b); });
}

}  // namespace ps

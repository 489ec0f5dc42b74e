// A test behaviour that writes every handler call to a shared journal.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/type_registry.h"

namespace ps::test {

// A function-local static gives every file that includes this header the same list. Entries stay
// until a test clears them, so probes from an earlier scene can still be in it.
inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

class Probe : public Component {
 public:
  static constexpr std::string_view kTypeName = "Probe";
  // These names are how scene text and operation calls reach the members. log_updates is not among
  // them and has to be set from code.
  static void reflect(TypeBuilder<Probe>& b) {
    b.field("label", &Probe::label)
        .field("target", &Probe::target)
        .field("targets", &Probe::targets)
        .field("amount", &Probe::amount)
        .op("ping", &Probe::ping)
        .op("boom", &Probe::boom)
        .op("count", &Probe::count);
  }

  std::string label = "p";
  ObjRef target;
  std::vector<ObjRef> targets;
  int amount = 0;

  // The label tells probes apart in the shared list: the default label gives "p.start".
  void note(const std::string& what) { journal().push_back(label + "." + what); }
  void ping() { note("ping@" + show_number(engine().clock().time())); }
  void boom() { target.get(); }
  void count(int n) { amount += n; }

  void on_load() override { note("load"); }
  void on_enable() override { note("enable"); }
  void on_start() override { note("start"); }
  void update() override {
    if (log_updates) note("update");
  }
  void late_update() override {
    if (log_updates) note("late");
  }
  void on_disable() override { note("disable"); }
  void on_trigger_enter(GameObject& other) override { note("trigger:" + other.name()); }
  void on_collision_enter(GameObject& other) override { note("collision:" + other.name()); }

  // Off by default, so that two entries per frame do not bury the other events.
  bool log_updates = false;
};

// Runs whole frames until `seconds` of real time have passed.
inline void run_for(Engine& e, double seconds) {
  // Adding 0.5 rounds to the nearest frame: 0.03 s is 1.8 frames and runs 2, while 0.005 s is 0.3
  // and runs none.
  int frames = static_cast<int>(seconds * 60.0 + 0.5);
  for (int i = 0; i < frames; ++i) e.step();
}

}  // namespace ps::test

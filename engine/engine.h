// The engine: owns the scene's objects, runs the fixed frame loop, dispatches handlers and contains faults.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.h"
#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/object_index.h"
#include "engine/physics_world.h"
#include "engine/random.h"
#include "engine/scene_catalog.h"
#include "engine/scheduler.h"

namespace ps {

class AudioSource;
class Prefs;

class Engine {
 public:
  // The newest engine becomes the current one (there is one per process, or one per test).
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  static Engine& current();

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Log& log() { return log_; }
  const Log& log() const { return log_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  Device& device() { return device_; }
  PhysicsWorld& physics() { return physics_; }
  // Faults when no store is installed.
  Prefs& prefs() const;
  void set_prefs(std::unique_ptr<Prefs> p);

  // Objects, in scene order.
  GameObject& create_object(std::string name, GameObject* parent = nullptr, bool active = true);
  // Takes effect at the end of the frame; the handle reads as gone at once.
  void destroy(GameObject& o);
  // First active object with the tag, in scene order; empty when none.
  ObjRef find_with_tag(std::string_view tag) const;
  // First object (active or not) whose name or path matches.
  GameObject* find(std::string_view name_or_path) const;
  std::vector<GameObject*> find_all(std::string_view name_or_path) const;
  template <class T>
  T* find_object_of_type() const {
    for (auto& o : objects_)
      if (o->active_in_hierarchy())
        if (auto* c = o->get_component<T>()) return c;
    return nullptr;
  }
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }

  // Scenes: a load takes effect at the end of the frame.
  SceneCatalog& scenes() { return scenes_; }
  void load_scene(int index);
  void load_scene(std::string_view name);
  // Loads at once, outside the frame (start-up and tests).
  void load_scene_now(int index);
  int scene_index() const { return scene_index_; }
  const std::string& scene_name() const { return scene_name_; }
  bool scene_load_pending() const { return pending_scene_.has_value(); }
  Connection add_scene_listener(std::function<void(int, const std::string&)> f) {
    return scene_listeners_.connect(std::move(f));
  }

  // One fixed frame: see the order in engine.cpp.
  void step();
  Connection add_frame_start_hook(std::function<void()> f) {
    return frame_start_hooks_.connect(std::move(f));
  }

  // Delayed calls and routines on the game clock.
  void invoke(Component& c, std::string_view op, double seconds);
  void cancel_invoke(Component& c, std::string_view op) { scheduler_.cancel(c, op); }
  void start_routine(Component& c, RoutineStep step);
  const Scheduler& scheduler() const { return scheduler_; }

  // The global audio pause.
  bool audio_paused() const { return audio_paused_; }
  void set_audio_paused(bool p) { audio_paused_ = p; }
  // The sounds played since the last take, so a player starts voices without walking every object. Kept
  // only once a player asks (headless keeps none).
  void note_sound_play(AudioSource& s);
  std::vector<CompRef<AudioSource>> take_sound_plays();

  // Runs one handler; a fault is logged with behaviour, handler and object, and the caller goes on.
  template <class F>
  void dispatch(Component& c, const char* handler, F&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      log_fault(c, handler, e.what());
    }
  }
  void log_fault(const Component& c, const char* handler, const std::string& what);
  Connection add_fault_listener(std::function<void(const std::string&)> f) {
    return fault_listeners_.connect(std::move(f));
  }

  // Builds a scene from JSON text at once (tests and tools); bad text throws SceneError.
  void load_scene_text(std::string_view text, const std::string& file_label);

  // A contact that began between two objects, delivered to both sides as the physics step does (tests).
  void deliver_contact_begin(GameObject& a, GameObject& b, bool trigger);

  // Called by objects and components when activation, enabled state or components change.
  void activation_changed(GameObject& o);
  void enabled_changed(Component& c);
  void component_added(Component& c);
  // Called by objects when their name or tag changes.
  void naming_changed();

 private:
  void run_lifecycle_for(GameObject& o);
  void deactivate_components(GameObject& o);
  void start_pending();
  void ensure_started(Component& c);
  void rebuild_live();
  template <class Call>
  void run_live(const std::vector<Component*>& list, const char* handler, Call call);
  void apply_scene_load(int index);
  void discard_scene_objects();
  void build_scene(const json::Value& doc, const std::string& file_label);
  void deliver_contacts();
  void deliver_contact(GameObject& self, GameObject& other, bool trigger);
  // One error line, also handed to the fault listeners.
  void report_fault(const std::string& line);
  void end_of_frame();
  void collect_destroyed();

  Clock clock_;
  Log log_;
  Input input_;
  Random random_;
  Device device_{log_};
  PhysicsWorld physics_;
  Scheduler scheduler_;
  SceneCatalog scenes_;
  std::unique_ptr<Prefs> prefs_;

  std::vector<std::shared_ptr<GameObject>> objects_;
  mutable ObjectIndex index_;  // look-ups by tag and name; a cache, so const look-ups may fill it
  // Enabled components on active objects, scene order, that have an update (late update) of their own or
  // have not started yet.
  std::vector<Component*> live_update_, live_late_;
  std::vector<Collider*> live_colliders_;
  int building_ = 0;  // lifecycle waits until a scene is fully built
  bool live_dirty_ = true;
  int passes_running_ = 0;  // update or late_update passes walking the live lists
  std::vector<Component*> to_start_;
  bool has_destroyed_ = false;
  std::uint64_t next_order_ = 0;
  std::optional<int> pending_scene_;
  int scene_index_ = -1;
  std::string scene_name_;
  bool audio_paused_ = false;
  bool tracking_sound_plays_ = false;
  std::vector<CompRef<AudioSource>> sound_plays_;
  bool over_contact_limit_ = false;  // reported once while it lasts
  Signal<> frame_start_hooks_;
  Signal<int, std::string> scene_listeners_;
  Signal<std::string> fault_listeners_;
  Engine* previous_ = nullptr;
};

inline Engine& engine() {
  return Engine::current();
}

}  // namespace ps

/*
 * Runs the game world one fixed frame at a time and takes objects from creation through
 * activation, start and updates to destruction. Activation and enabling deliver their handlers at
 * once, but queue starts in to_start_ and set live_dirty_, which step() works off between its
 * phases. Destroying marks an object, and collect_destroyed later frees it, so a handler that
 * destroys something does not pull memory from under the running pass. While building_ is above
 * zero no lifecycle handler runs; build_scene activates the finished hierarchy afterwards.
 */
#include "engine/engine.h"

#include <algorithm>
#include <utility>

#include "engine/builtins.h"
#include "engine/prefs.h"
#include "engine/scene_loader.h"

namespace ps {

namespace {
Engine* g_current = nullptr;
}

// Engines nest like a stack: each remembers the one that was current and restores it when
// destroyed, so they must be destroyed in reverse order of creation.
Engine::Engine() : previous_(g_current) {
  g_current = this;
  log_.set_clock([this] { return clock_.time(); });
}

Engine::~Engine() {
  // Every object is marked before the first is released, so code running during the teardown
  // already sees the others as destroyed. No on_disable is delivered here.
  for (auto& o : objects_) o->destroyed_ = true;
  objects_.clear();
  g_current = previous_;
}

Engine& Engine::current() {
  if (!g_current) throw MissingReference("no engine is running");
  return *g_current;
}

Prefs& Engine::prefs() const {
  if (!prefs_) throw MissingReference("no preference store is open");
  return *prefs_;
}

// Replacing the store destroys the previous one, so a reference obtained earlier from prefs() must
// not be kept across this call.
void Engine::set_prefs(std::unique_ptr<Prefs> p) {
  prefs_ = std::move(p);
}

void Engine::note_sound_play(AudioSource& s) {
  if (tracking_sound_plays_) sound_plays_.emplace_back(&s);
}

std::vector<CompRef<AudioSource>> Engine::take_sound_plays() {
  // Recording begins with the first call, so the list does not grow in an engine whose plays
  // nobody collects; plays before that call are not reported.
  tracking_sound_plays_ = true;
  return std::exchange(sound_plays_, {});
}

// ---- objects ----

GameObject& Engine::create_object(std::string name, GameObject* parent, bool active) {
  auto o = std::make_shared<GameObject>(*this, std::move(name), next_order_++);
  o->active_self_ = active;
  objects_.push_back(o);
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o.get());
  }
  // Set directly, without a lifecycle walk, because a new object has no components yet;
  // component_added delivers the handlers for those attached later.
  o->active_in_hierarchy_ = active && (!parent || parent->active_in_hierarchy_);
  live_dirty_ = true;
  index_.objects_changed();
  return *o;
}

void Engine::destroy(GameObject& o) {
  if (o.destroyed_) return;
  // Children go first, through a copy of the list, since their on_disable handlers may change the
  // hierarchy.
  for (auto* c : std::vector<GameObject*>(o.children_)) destroy(*c);
  if (o.active_in_hierarchy_) {
    // Cleared before the handlers run, so a handler that destroys this same object again does not
    // deliver on_disable twice.
    o.active_in_hierarchy_ = false;
    deactivate_components(o);
  }
  o.destroyed_ = true;
  has_destroyed_ = true;
  live_dirty_ = true;
  index_.activation_changed();
}

ObjRef Engine::find_with_tag(std::string_view tag) const {
  return ObjRef(index_.first_active_with_tag(tag, objects_));
}

void Engine::naming_changed() {
  index_.objects_changed();
}

// The objects whose name is the last part of the path, in scene order; a path must match in full too.
template <class Found>
static void each_match(ObjectIndex& index, const ObjectIndex::Objects& objects, std::string_view name_or_path,
                       Found found) {
  // For "Canvas/Play" the index is asked for "Play", and the full path then picks among the
  // matches; a bare "Play" accepts each object of that name that is not destroyed.
  const auto slash = name_or_path.rfind('/');
  const std::string_view name =
      slash == std::string_view::npos ? name_or_path : name_or_path.substr(slash + 1);
  for (GameObject* o : index.named(name, objects))
    if (!o->destroyed() && (slash == std::string_view::npos || o->path() == name_or_path))
      if (!found(o)) return;
}

GameObject* Engine::find(std::string_view name_or_path) const {
  GameObject* first = nullptr;
  each_match(index_, objects_, name_or_path, [&](GameObject* o) {
    first = o;
    return false;
  });
  return first;
}

std::vector<GameObject*> Engine::find_all(std::string_view name_or_path) const {
  std::vector<GameObject*> out;
  each_match(index_, objects_, name_or_path, [&](GameObject* o) {
    out.push_back(o);
    return true;
  });
  return out;
}

// ---- lifecycle ----

void Engine::log_fault(const Component& c, const char* handler, const std::string& what) {
  report_fault("fault in " + c.type().name + "." + handler + " on '" + c.game_object().path() + "': " + what);
}

void Engine::report_fault(const std::string& line) {
  log_.error(line);
  fault_listeners_.emit(line);
}

void Engine::component_added(Component& c) {
  if (c.type().key == type_key<Collider>()) physics_.add(static_cast<Collider&>(c));
  live_dirty_ = true;
  // During a scene build, or under an inactive object, loading waits until activation_changed
  // reaches the object.
  if (building_ == 0 && c.object_->active_in_hierarchy_) {
    c.loaded_ = true;
    dispatch(c, "on_load", [&] { c.on_load(); });
    enabled_changed(c);
  }
}

void Engine::run_lifecycle_for(GameObject& o) {
  // Walked by index with the size read again each round, because a handler may add components to
  // this object.
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (!o.active_in_hierarchy_) return;  // a handler turned the object off again
    if (!c.loaded_) {
      c.loaded_ = true;
      dispatch(c, "on_load", [&] { c.on_load(); });
    }
    // on_load runs even for a disabled component, on_enable does not. The live_ test matters
    // because on_load may itself have toggled the flag and already had on_enable delivered.
    if (c.enabled_ && !c.live_ && o.active_in_hierarchy_) {
      c.live_ = true;
      dispatch(c, "on_enable", [&] { c.on_enable(); });
      if (!c.started_) to_start_.push_back(&c);
    }
  }
}

void Engine::deactivate_components(GameObject& o) {
  for (auto& c : o.components_)
    if (c->live_) {
      c->live_ = false;
      dispatch(*c, "on_disable", [&] { c->on_disable(); });
    }
}

void Engine::activation_changed(GameObject& root) {
  live_dirty_ = true;
  // A build in progress leaves the flags alone; build_scene starts this walk once all its objects
  // exist.
  if (building_ > 0) return;
  // Depth-first, parents before children, as the hierarchy is laid out.
  auto visit = [&](auto& self, GameObject& o) -> void {
    // Relies on the parent having been visited first. With an active parent, a child whose own
    // active_self_ is false gives now == false and stays off.
    bool now = o.active_self_ && !o.destroyed_ && (!o.parent_ || o.parent_->active_in_hierarchy_);
    if (now != o.active_in_hierarchy_) {
      o.active_in_hierarchy_ = now;
      index_.activation_changed();
      if (now)
        run_lifecycle_for(o);
      else
        deactivate_components(o);
    }
    // The walk goes on below an unchanged object too, and by index, since handlers may have
    // switched or added children meanwhile.
    for (std::size_t i = 0; i < o.children_.size(); ++i) self(self, *o.children_[i]);
  };
  visit(visit, root);
}

void Engine::enabled_changed(Component& c) {
  live_dirty_ = true;
  if (building_ > 0 || !c.object_->active_in_hierarchy_) return;
  if (c.enabled_ && !c.live_) {
    c.live_ = true;
    dispatch(c, "on_enable", [&] { c.on_enable(); });
    // Disabling and enabling again before the start queues the component twice; ensure_started
    // ignores the second entry because started_ is set by then.
    if (!c.started_) to_start_.push_back(&c);
  } else if (!c.enabled_ && c.live_) {
    c.live_ = false;
    dispatch(c, "on_disable", [&] { c.on_disable(); });
  }
}

void Engine::ensure_started(Component& c) {
  // A component disabled while waiting in to_start_ is passed over without being marked, so its
  // start comes after it is enabled again.
  if (c.started_ || !c.live_) return;
  c.started_ = true;
  dispatch(c, "on_start", [&] { c.on_start(); });
}

void Engine::start_pending() {
  // Starts added while starting (a start enabling another component) run in the same pass.
  for (std::size_t i = 0; i < to_start_.size(); ++i) {
    Component* c = to_start_[i];
    if (!c->object_->destroyed_) ensure_started(*c);
  }
  to_start_.clear();
}

void Engine::rebuild_live() {
  // During a pass the lists must not change, as run_live holds a raw pointer into them. The dirty
  // flag stays set, so the first call after the pass rebuilds.
  if (!live_dirty_ || passes_running_ > 0) return;
  live_dirty_ = false;
  live_update_.clear();
  live_late_.clear();
  live_colliders_.clear();
  for (auto& o : objects_) {
    if (!o->active_in_hierarchy_ || o->destroyed_) continue;
    for (auto& c : o->components_) {
      if (!c->live_) continue;
      // Components not yet started are listed even without an update handler, because run_live is
      // what starts those enabled in the middle of a frame.
      if (c->type().has_update || !c->started_) live_update_.push_back(c.get());
      if (c->type().has_late_update || !c->started_) live_late_.push_back(c.get());
      if (c->type().key == type_key<Collider>()) live_colliders_.push_back(static_cast<Collider*>(c.get()));
    }
  }
}

// The update and late_update passes. The try block sits outside the loop, which stays tight; after a
// fault the pass resumes with the next component, as a try per handler would. The lists keep still while a
// pass walks them, even if a handler runs a frame of its own.
template <class Call>
void Engine::run_live(const std::vector<Component*>& list, const char* handler, Call call) {
  struct Running {
    int& passes;
    explicit Running(int& p) : passes(++p) {}
    // Decremented in the destructor, so an exception that leaves the pass cannot block
    // rebuild_live for good.
    ~Running() { --passes; }
  } running(passes_running_);
  Component* const* items = list.data();
  const std::size_t n = list.size();
  std::size_t i = 0;
  while (i < n) {
    Component* c = items[i];
    try {
      for (; i < n; ++i) {
        c = items[i];
        if (!c->live_) continue;
        if (!c->started_) [[unlikely]] {
          ensure_started(*c);
          // on_start may have disabled the component or destroyed its object, in which case its
          // handler is not called.
          if (!c->live_) continue;
        }
        call(*c);
      }
    } catch (const std::exception& e) {
      log_fault(*c, handler, e.what());
      // Steps past the component that threw; without this the loop would call it again forever.
      ++i;
    }
  }
}

// ---- delayed calls ----

void Engine::invoke(Component& c, std::string_view op, double seconds) {
  // The name is resolved now, so a wrong one faults at the caller and not when the call falls due.
  const OpInfo* info = c.type().op(op);
  if (!info) throw Fault("'" + c.type().name + "' has no operation '" + std::string(op) + "' to call later");
  if (info->takes_int)
    throw Fault("operation '" + std::string(op) + "' takes an argument and cannot be called later");
  // Due times are in game time: at a time scale of 0.5 a delay of 2 seconds takes about 240
  // frames, and at 0 it does not run down.
  scheduler_.invoke(c, *info, clock_.time() + seconds);
}

void Engine::start_routine(Component& c, RoutineStep step) {
  // The first step runs at once, as a routine does until its first wait.
  std::optional<double> wait;
  dispatch(c, "routine", [&] { wait = step(); });
  // The step is moved after its first run, so state it changed in itself carries over. A step that
  // returns no wait is not scheduled.
  if (wait) scheduler_.start_routine(c, std::move(step), clock_.time() + *wait);
}

// ---- frame ----

/* One frame, always in this order:
 *   1. clock advances one fixed 1/60 s of real time; outside events (ad networks) are delivered
 *   2. on_start of everything enabled since the last frame (a loaded scene starts here)
 *   3. input: queued pointer presses and releases reach their controls
 *   4. physics: contact-begin events, both sides, pairs in a fixed order
 *   5. update of every enabled component, scene order (a component enabled this frame starts first)
 *   6. delayed calls and routine steps that are due, due-time order then schedule order
 *   7. late_update
 *   8. end of frame: a pending scene load, then destruction of destroyed objects */
void Engine::step() {
  clock_.advance();
  frame_start_hooks_.emit();
  start_pending();

  for (auto& ev : input_.take_events()) {
    // An event whose object is gone is dropped before its button is touched.
    if (!ev.object) continue;
    Button* b = ev.button;
    dispatch(*b, ev.phase == PointerPhase::Down ? "pointer_down" : "pointer_up", [&] {
      if (ev.phase == PointerPhase::Down)
        b->pointer_down();
      else
        b->pointer_up();
    });
  }

  // Rebuilt before each phase that reads the lists, because handlers of the phase before may have
  // enabled, disabled or destroyed components.
  rebuild_live();
  deliver_contacts();

  rebuild_live();
  run_live(live_update_, "update", [](Component& c) { c.update(); });

  scheduler_.run_due(
      clock_.time(),
      [this](Component& c, const char* what, const std::function<void()>& fn) { dispatch(c, what, fn); },
      [this] { return clock_.time(); });

  rebuild_live();
  run_live(live_late_, "late_update", [](Component& c) { c.late_update(); });

  end_of_frame();
}

void Engine::deliver_contacts() {
  const std::vector<ContactBegin>* begun = nullptr;
  try {
    begun = &physics_.step(live_colliders_);
  } catch (const ContactLimitExceeded& e) {
    // Reported once per unbroken run of frames over the limit; the first step that succeeds clears
    // the flag. Frames over the limit deliver no contacts.
    if (!over_contact_limit_) report_fault(std::string("fault in the physics step: ") + e.what());
    over_contact_limit_ = true;
    return;
  }
  over_contact_limit_ = false;
  for (const ContactBegin& cb : *begun)
    deliver_contact_begin(cb.a->game_object(), cb.b->game_object(), cb.trigger);
}

void Engine::deliver_contact_begin(GameObject& a, GameObject& b, bool trigger) {
  deliver_contact(a, b, trigger);
  deliver_contact(b, a, trigger);
}

void Engine::deliver_contact(GameObject& self, GameObject& other, bool trigger) {
  for (std::size_t i = 0; i < self.components_.size(); ++i) {
    Component& c = *self.components_[i];
    // Tested for each component, since an earlier handler may have disabled this one or destroyed
    // either object.
    if (!c.live_ || other.destroyed_) continue;
    if (trigger)
      dispatch(c, "on_trigger_enter", [&] { c.on_trigger_enter(other); });
    else
      dispatch(c, "on_collision_enter", [&] { c.on_collision_enter(other); });
  }
}

void Engine::end_of_frame() {
  if (pending_scene_) {
    int index = *pending_scene_;
    // Cleared before loading, so a scene requested by a handler during the load is kept for the
    // next frame, and a load that throws is not retried.
    pending_scene_.reset();
    apply_scene_load(index);
  }
  collect_destroyed();
}

void Engine::collect_destroyed() {
  if (!has_destroyed_) return;
  has_destroyed_ = false;
  for (auto& o : objects_) {
    if (!o->destroyed_) continue;
    for (auto& c : o->components_)
      if (c->type().key == type_key<Collider>()) physics_.remove(static_cast<Collider&>(*c));
    // Only a surviving parent needs unlinking; a destroyed one is freed in this same sweep.
    if (o->parent_ && !o->parent_->destroyed_) std::erase(o->parent_->children_, o.get());
  }
  // Must come before the objects are erased, because the test reads each queued component's
  // object.
  std::erase_if(to_start_, [](Component* c) { return c->object_->destroyed_; });
  std::erase_if(objects_, [](const std::shared_ptr<GameObject>& o) { return o->destroyed_; });
  index_.objects_changed();
  scheduler_.purge();
  live_dirty_ = true;
}

// ---- scenes ----

void Engine::load_scene(int index) {
  scenes_.at(index);  // faults now for an index that does not exist
  // Takes effect at the end of the frame; a later request in the same frame replaces this one.
  pending_scene_ = index;
}

void Engine::load_scene(std::string_view name) {
  auto index = scenes_.index_of(name);
  if (!index) throw Fault("no scene named '" + std::string(name) + "'");
  pending_scene_ = *index;
}

void Engine::load_scene_now(int index) {
  apply_scene_load(index);
  collect_destroyed();
}

void Engine::discard_scene_objects() {
  for (auto& o : objects_)
    if (!o->parent_ && !o->survive_) destroy(*o);
}

void Engine::apply_scene_load(int index) {
  SceneEntry& entry = scenes_.at(index);
  // Parsed before the old scene is discarded, so an unreadable file throws with the current scene
  // intact. The result is kept, so loading the scene again does not read the file.
  if (!entry.parsed) entry.parsed = std::make_shared<const json::Value>(parse_scene_file(entry.file));
  discard_scene_objects();
  collect_destroyed();
  build_scene(*entry.parsed, entry.file.string());
  scene_index_ = index;
  scene_name_ = entry.name;
  scene_listeners_.emit(index, scene_name_);
}

// Leaves scene_index_ and scene_name_ as they were and does not notify the scene listeners.
void Engine::load_scene_text(std::string_view text, const std::string& file_label) {
  json::Value doc = parse_scene_text(text, file_label);
  discard_scene_objects();
  collect_destroyed();
  build_scene(doc, file_label);
}

void Engine::build_scene(const json::Value& doc, const std::string& file_label) {
  // New objects are appended to objects_, so everything from this index on belongs to this build.
  std::size_t first = objects_.size();
  ++building_;
  try {
    SceneBuilder(*this, file_label).build(doc);
  } catch (...) {
    --building_;
    // Never leave a half-built scene behind.
    for (std::size_t i = first; i < objects_.size(); ++i) objects_[i]->destroyed_ = true;
    has_destroyed_ = true;
    collect_destroyed();
    throw;
  }
  --building_;
  // Copied first, because handlers run below may create objects and so grow objects_; those get
  // their own lifecycle through component_added.
  std::vector<GameObject*> fresh;
  for (std::size_t i = first; i < objects_.size(); ++i) fresh.push_back(objects_[i].get());
  // Creation already set this flag on active objects. Resetting it makes activation_changed see a
  // change from off to on, without which on_load and on_enable would be skipped.
  for (GameObject* o : fresh) o->active_in_hierarchy_ = false;
  index_.activation_changed();
  for (GameObject* o : fresh)
    if (!o->parent_) activation_changed(*o);
  live_dirty_ = true;
}

}  // namespace ps

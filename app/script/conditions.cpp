/*
 * Judges a script's conditions against the running game. evaluate() switches on the condition's
 * kind, reads the engine, the services or the fault count, and returns an Outcome: whether the
 * condition holds, and a text of what was found. Numeric checks pass through number_outcome() to
 * compare_numbers(), so they share one tolerance. A missing object or component gives an outcome
 * that does not hold, while an unknown component type or field throws ScriptError. Names are read
 * by position without a check, so a condition must carry as many as its kind uses.
 */
#include "app/script/conditions.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "ads/all_ads_functions.h"
#include "app/runtime/number_text.h"
#include "app/runtime/runtime.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/visuals.h"
#include "services/queue_analytics.h"

namespace ps {

// Values within 0.001 of each other count as equal for every operator, so the strict ones exclude
// that band and the others include it. With 1.0005 against 1, Eq, Le and Ge hold while Lt and Gt
// do not. NaN satisfies none of them.
bool compare_numbers(double actual, Compare op, double expected) {
  constexpr double kEpsilon = 0.001;
  bool equal = std::fabs(actual - expected) <= kEpsilon;
  switch (op) {
    case Compare::Eq:
      return equal;
    case Compare::Lt:
      return actual < expected && !equal;
    case Compare::Gt:
      return actual > expected && !equal;
    case Compare::Le:
      return actual < expected || equal;
    case Compare::Ge:
      return actual > expected || equal;
  }
  return false;
}

namespace {

using K = Condition::Kind;

std::string as_quoted(const std::string& s) {
  return Literal{s}.show();
}

Outcome missing(const std::string& name, const Engine& e) {
  return {false, "no object named '" + name + "' in scene " + e.scene_name()};
}

Outcome number_outcome(double actual, const Condition& c, const std::string& what) {
  return {compare_numbers(actual, c.compare, c.value.number()), what + " is " + show_number(actual)};
}

Outcome active_state(const Condition& c, Engine& e, bool want_active) {
  GameObject* o = e.find(c.names[0]);
  // An object that cannot be found fails both Active and Inactive, so Inactive cannot be used to
  // check that an object is gone.
  if (!o) return missing(c.names[0], e);
  bool active = o->active_in_hierarchy();
  return {active == want_active, c.names[0] + " is " + (active ? "active" : "inactive")};
}

// The saved type must match the literal's type, with no conversion: a pref holding the text "5"
// does not equal the number 5, and the outcome says which type was found.
Outcome pref(const Condition& c, Prefs& prefs) {
  const std::string& key = c.names[0];
  if (!prefs.has_key(key)) return {false, "pref " + key + " is not set"};
  for (auto& [k, v] : prefs.snapshot()) {
    if (k != key) continue;
    if (const int* i = std::get_if<int>(&v)) {
      if (!c.value.is_number()) return {false, "pref " + key + " is the number " + std::to_string(*i)};
      return number_outcome(*i, c, "pref " + key);
    }
    const std::string& s = std::get<std::string>(v);
    if (c.value.is_number()) return {false, "pref " + key + " is the text " + as_quoted(s)};
    return {s == c.value.text(), "pref " + key + " is " + as_quoted(s)};
  }
  return {false, "pref " + key + " is not set"};
}

Outcome field(const Condition& c, Engine& e) {
  const std::string& name = c.names[0];
  const std::string& type_name = c.names[1];
  const std::string& field_name = c.names[2];
  const TypeInfo* type = types().find(type_name);
  // Type and field names are checked before the object is looked up, so a misspelt one throws even
  // while the object is absent.
  if (!type) throw ScriptError("unknown component type '" + type_name + "'");
  const FieldInfo* f = type->field(field_name);
  if (!f) throw ScriptError("'" + type_name + "' has no field '" + field_name + "'");
  GameObject* o = e.find(name);
  if (!o) return missing(name, e);
  Component* comp = o->get_component(type_name);
  if (!comp) return {false, name + " has no " + type_name};
  std::string shown = f->show(*comp);
  std::string what = type_name + "." + field_name + " on " + name;
  // A field is known only by its shown text. Against a number that text is parsed, so "2.50"
  // matches 2.5, and text that is no number fails; against a text it must match character for
  // character.
  if (c.value.is_number()) {
    const std::optional<double> v = read_number(shown);
    if (!v) return {false, what + " is " + shown};
    return number_outcome(*v, c, what);
  }
  return {shown == c.value.text(), what + " is " + shown};
}

// Hidden holds for a name that is simply not in the on-screen list, so a misspelt placement passes
// as hidden. The found text lists what is showing, which helps to spot that.
Outcome placement(const Condition& c, Runtime& rt, bool want_shown) {
  auto on_screen = ad_placements_on_screen(rt.services().screen());
  bool shown = std::find(on_screen.begin(), on_screen.end(), c.names[0]) != on_screen.end();
  std::string list;
  for (auto& p : on_screen) list += (list.empty() ? "" : ", ") + p;
  return {shown == want_shown, "on screen: " + (list.empty() ? std::string("nothing") : list)};
}

// Reads the queue file itself, so a script sees what survives the process, not the in-memory count.
Outcome queued_count(const Condition& c, Runtime& rt) {
  const std::string& file = rt.services().analytics().path();
  // Without a file there is nothing to count, so this fails for every comparison, even with 0.
  if (file.empty()) return {false, "no analytics queue file: this run keeps events in memory"};
  // A file not yet written counts as zero events, so an expected count of 0 holds before the first
  // write.
  if (!std::filesystem::exists(file)) return number_outcome(0, c, "queued count");
  try {
    const auto events = read_analytics_queue(file);
    auto same = [&](const AnalyticsEvent& ev) { return ev.name == c.names[0]; };
    return number_outcome(static_cast<double>(std::count_if(events.begin(), events.end(), same)), c,
                          "queued count");
  } catch (const std::runtime_error& err) {
    // A queue that cannot be read makes the condition fail with the reason instead of ending the
    // evaluation with an exception.
    return {false, err.what()};
  }
}

// The consent the network's latest load carried, so a script sees what a real request would have sent.
Outcome ad_request(const Condition& c, Runtime& rt) {
  // Any name other than "primary" selects the secondary network.
  const AdSim& sim = c.names[0] == "primary" ? rt.services().primary().sim() : rt.services().secondary().sim();
  const auto& last = sim.last_request();
  if (!last) return {false, "no " + c.names[0] + " ad request yet"};
  bool set = false;
  // The table pairs each flag's name with a pointer to the request member that holds it. A name
  // not in the table leaves set false, so the condition does not hold.
  for (const auto& [name, member] : kAdRequestFlags)
    if (name == c.names[1]) set = (*last).*member;
  return {set, "the last " + c.names[0] + " ad request (of " + std::to_string(sim.requests()) + ") was " +
                   consent_text(*last)};
}

}  // namespace

Outcome evaluate(const Condition& c, Runtime& rt) {
  Engine& e = rt.engine();
  switch (c.kind) {
    case K::Not: {
      // Only the verdict is flipped; the found text stays that of the inner condition. An inner
      // condition that fails because its object is missing therefore holds under Not. A
      // ScriptError from the inner one passes through.
      Outcome inner = evaluate(*c.inner, rt);
      return {!inner.holds, inner.found};
    }
    case K::Scene:
      return {e.scene_name() == c.names[0], "scene is " + e.scene_name()};
    case K::Active:
      return active_state(c, e, true);
    case K::Inactive:
      return active_state(c, e, false);
    case K::Interactable: {
      GameObject* o = e.find(c.names[0]);
      if (!o) return missing(c.names[0], e);
      Button* b = o->get_component<Button>();
      if (!b) return {false, c.names[0] + " is not a control"};
      return {b->interactable, c.names[0] + " is " + (b->interactable ? "interactable" : "not interactable")};
    }
    case K::Text: {
      GameObject* o = e.find(c.names[0]);
      if (!o) return missing(c.names[0], e);
      TextLabel* t = o->get_component<TextLabel>();
      if (!t) return {false, c.names[0] + " has no text label"};
      return {t->text == c.value.text(), "text is " + as_quoted(t->text)};
    }
    case K::Pref:
      return pref(c, e.prefs());
    case K::NoPref:
      return {!e.prefs().has_key(c.names[0]), "pref " + c.names[0] + " is set"};
    case K::TimeScale:
      return number_outcome(e.clock().time_scale(), c, "timescale");
    case K::Log: {
      // The count decides; the recent lines only supply the text.
      bool written = e.log().count(c.names[0]) > 0;
      const auto& recent = e.log().recent();
      return {written,
              recent.empty() ? "no log line yet" : "not written; last line " + as_quoted(recent.back().text)};
    }
    case K::LogCount:
      return number_outcome(static_cast<double>(e.log().count(c.names[0])), c, "count");
    case K::Event: {
      bool logged = rt.services().analytics().count(c.names[0]) > 0;
      return {logged, "not logged; " + std::to_string(rt.services().analytics().total()) + " events so far"};
    }
    case K::EventCount:
      return number_outcome(static_cast<double>(rt.services().analytics().count(c.names[0])), c, "count");
    case K::QueuedCount:
      return queued_count(c, rt);
    case K::Anim: {
      GameObject* o = e.find(c.names[0]);
      if (!o) return missing(c.names[0], e);
      Animator* a = o->get_component<Animator>();
      if (!a) return {false, c.names[0] + " has no animator"};
      return number_outcome(a->get_integer(c.names[1]), c, c.names[1]);
    }
    case K::Field:
      return field(c, e);
    case K::Shown:
      return placement(c, rt, true);
    case K::Hidden:
      return placement(c, rt, false);
    case K::AdRequest:
      return ad_request(c, rt);
    case K::Faults: {
      Outcome o = number_outcome(static_cast<double>(rt.faults()), c, "faults");
      // Adds the last fault's line, so a failed check on the count also shows what went wrong.
      if (rt.faults() > 0) o.found += "; the last: " + rt.last_fault();
      return o;
    }
  }
  return {false, "?"};
}

}  // namespace ps

// The keyboard's and the gamepad's focus on menus: which control the ring is on and where an arrow, Tab
// or the d-pad moves it among the controls a touch could reach.
#pragma once

#include <vector>

#include "engine/object_ref.h"
#include "render/ui_layout.h"
#include "services/ad_types.h"

namespace ps {

class Button;
class Engine;

enum class FocusMove { Up, Down, Left, Right, Next, Previous };

struct FocusTarget {
  Button* button;
  ScreenRect rect;
};

// The faced, usable buttons whose centre a touch would reach (no panel, banner or full-screen ad over
// it), in reading order: rows top to bottom, each row left to right.
std::vector<FocusTarget> focus_targets(const Engine& e, const AdScreenState& ads, Viewport v);

// Index into `targets` of where `move` goes from targets[from]; `from` when nothing lies that way.
// Arrows take the nearest control in their half of the screen, sideways distance counting double; Tab
// and Shift+Tab step through reading order and wrap.
std::size_t focus_step(const std::vector<FocusTarget>& targets, std::size_t from, FocusMove move);

// Where the ring starts on a panel: the control nearest the middle of the window; of two as near, the
// right-hand one, so a Yes/No question starts on No.
std::size_t focus_start(const std::vector<FocusTarget>& targets, Viewport v);

class MenuFocus {
 public:
  ~MenuFocus() { hide(); }
  // Moves the ring; the first move only shows it, where it starts on this panel.
  void move(const Engine& e, const AdScreenState& ads, Viewport v, FocusMove m);
  // The control under the ring, checked again: null when the ring is hidden; when its control has gone
  // out of reach (another panel opened) the ring goes to the new panel's start.
  Button* current(const Engine& e, const AdScreenState& ads, Viewport v);
  // Shows the ring at the panel's start.
  void show(const Engine& e, const AdScreenState& ads, Viewport v);
  // The mouse, a finger or the race's own keys took over.
  void hide();
  bool shown() const { return shown_; }

 private:
  void put(Button* b);
  // Where the ring's control is in `t`; t.size() when it is not there.
  std::size_t index_of_ring(const std::vector<FocusTarget>& t) const;
  bool shown_ = false;
  ObjRef on_;
};

}  // namespace ps

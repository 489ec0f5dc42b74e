/*
 * Works out which buttons the keyboard or gamepad can focus and moves the ring among them.
 * focus_targets builds its list from the live scene on each call, focus_step and focus_start
 * choose an index in it, and MenuFocus keeps just the object that holds the ring between calls. So
 * move and current look the ring's button up again in a fresh list and fall back to the start when
 * it is absent.
 */
#include "app/front/menu_focus.h"

#include <algorithm>
#include <cmath>

#include "engine/builtins.h"
#include "engine/engine.h"
#include "render/ad_overlay.h"

namespace ps {

namespace {

float centre_x(const ScreenRect& r) {
  return r.x + r.w / 2;
}
float centre_y(const ScreenRect& r) {
  return r.y + r.h / 2;
}

bool has_face(const GameObject& o) {
  const auto* img = o.get_component<Image>();
  return img && img->enabled() && img->alpha > 0;
}

}  // namespace

std::vector<FocusTarget> focus_targets(const Engine& e, const AdScreenState& ads, Viewport v) {
  std::vector<FocusTarget> out;
  for (const auto& o : e.objects()) {
    const UiRect* r = ui_rect_of(*o);
    auto* b = o->get_component<Button>();
    if (!r || !b || !b->enabled() || !b->interactable || !has_face(*o)) continue;
    ScreenRect place = layout(*r, v);
    float x = centre_x(place), y = centre_y(place);
    // The button must be the very one hit at its own centre: one covered there by another control
    // fails the first test, one under an ad the second.
    if (control_at(e, v, x, y) == b && ad_press(ads, v, x, y) == AdPress::PassThrough)
      out.push_back({b, place});
  }
  // Rows: a control whose centre is within half a control's height of the row's first joins that row.
  std::stable_sort(out.begin(), out.end(), [](const FocusTarget& a, const FocusTarget& b) {
    // Screen y grows upwards, so the larger centre comes first.
    return centre_y(a.rect) > centre_y(b.rect);
  });
  // Rows are cut after the sort, not in its comparison, because "within half a height" is not
  // transitive and would be no valid ordering. With heights of 40 and centres at 300, 290 and 275,
  // the first two share a row (10 < 20), while 275 lies 25 below the first and opens the next.
  for (std::size_t row = 0; row < out.size();) {
    std::size_t end = row + 1;
    while (end < out.size() &&
           centre_y(out[row].rect) - centre_y(out[end].rect) < std::min(out[row].rect.h, out[end].rect.h) / 2)
      ++end;
    std::stable_sort(
        out.begin() + static_cast<std::ptrdiff_t>(row), out.begin() + static_cast<std::ptrdiff_t>(end),
        [](const FocusTarget& a, const FocusTarget& b) { return centre_x(a.rect) < centre_x(b.rect); });
    row = end;
  }
  return out;
}

std::size_t focus_step(const std::vector<FocusTarget>& targets, std::size_t from, FocusMove move) {
  const std::size_t n = targets.size();
  // This also keeps the modulo below from dividing by zero on an empty list.
  if (from >= n) return from;
  if (move == FocusMove::Next) return (from + 1) % n;
  // Adding n first keeps the unsigned index from wrapping: from 0 of 4, (0 + 4 - 1) % 4 is 3.
  if (move == FocusMove::Previous) return (from + n - 1) % n;
  float dx = move == FocusMove::Right ? 1.0f : move == FocusMove::Left ? -1.0f : 0.0f;
  float dy = move == FocusMove::Up ? 1.0f : move == FocusMove::Down ? -1.0f : 0.0f;
  const ScreenRect& at = targets[from].rect;
  std::size_t best = from;
  float best_score = 0;
  for (std::size_t i = 0; i < n; ++i) {
    float ox = centre_x(targets[i].rect) - centre_x(at), oy = centre_y(targets[i].rect) - centre_y(at);
    // The offset projected on the arrow's direction; under one pixel the control counts as level
    // or behind and is skipped.
    float ahead = ox * dx + oy * dy;
    if (i == from || ahead < 1) continue;
    // The cross product's size is the sideways offset. For Right, a control 100 ahead and 60 aside
    // scores 220 and loses to one 200 straight ahead.
    float score = ahead + 2 * std::abs(ox * dy - oy * dx);
    if (best == from || score < best_score) {
      best = i;
      best_score = score;
    }
  }
  return best;
}

// Returns 0 for an empty list too, so the callers test for empty before indexing.
std::size_t focus_start(const std::vector<FocusTarget>& targets, Viewport v) {
  float mx = static_cast<float>(v.width) / 2, my = static_cast<float>(v.height) / 2;
  auto off_middle = [&](std::size_t i) {
    return std::hypot(centre_x(targets[i].rect) - mx, centre_y(targets[i].rect) - my);
  };
  std::size_t best = 0;
  for (std::size_t i = 1; i < targets.size(); ++i) {
    float d = off_middle(i), best_d = off_middle(best);
    // Distances within half a pixel count as equal, so float rounding does not decide between two
    // buttons placed symmetrically about the middle.
    if (d < best_d - 0.5f || (d <= best_d + 0.5f && centre_x(targets[i].rect) > centre_x(targets[best].rect)))
      best = i;
  }
  return best;
}

void MenuFocus::put(Button* b) {
  // The old flag is cleared before the new one is set, so putting the ring where it already is
  // leaves that button focused.
  if (on_)
    if (auto* old = on_->get_component<Button>()) old->focused = false;
  on_ = b ? ObjRef(&b->game_object()) : ObjRef();
  if (b) b->focused = true;
}

void MenuFocus::hide() {
  put(nullptr);
  shown_ = false;
}

void MenuFocus::show(const Engine& e, const AdScreenState& ads, Viewport v) {
  std::vector<FocusTarget> t = focus_targets(e, ads, v);
  shown_ = true;
  put(t.empty() ? nullptr : t[focus_start(t, v)].button);
}

Button* MenuFocus::current(const Engine& e, const AdScreenState& ads, Viewport v) {
  if (!shown_) return nullptr;
  std::vector<FocusTarget> t = focus_targets(e, ads, v);
  // With no reachable button the ring sits on nothing but stays shown, so a later call can place
  // it once a target appears.
  if (index_of_ring(t) == t.size()) put(t.empty() ? nullptr : t[focus_start(t, v)].button);
  return on_ ? on_->get_component<Button>() : nullptr;
}

void MenuFocus::move(const Engine& e, const AdScreenState& ads, Viewport v, FocusMove m) {
  if (!shown_) {
    show(e, ads, v);
    return;
  }
  std::vector<FocusTarget> t = focus_targets(e, ads, v);
  std::size_t at = index_of_ring(t);
  // When the ring's button is gone, this move is spent on placing the ring at the start, not on
  // stepping on from there.
  if (at == t.size())
    put(t.empty() ? nullptr : t[focus_start(t, v)].button);
  else
    put(t[focus_step(t, at, m)].button);
}

std::size_t MenuFocus::index_of_ring(const std::vector<FocusTarget>& t) const {
  // With no button held the loop runs to the end, so an unset ring and an unreachable one look
  // alike to the callers.
  const Button* on = on_ ? on_->get_component<Button>() : nullptr;
  std::size_t i = 0;
  while (i < t.size() && (!on || t[i].button != on)) ++i;
  return i;
}

}  // namespace ps

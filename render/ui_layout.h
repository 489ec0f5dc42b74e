// Where UI elements land on a window of any size, and which control is under the pointer.
#pragma once

#include "engine/math.h"

namespace ps {

class Button;
class Engine;
class GameObject;
class UiRect;

// Pixels at each edge that the platform keeps for itself (notch, rounded corners, system bars).
struct SafeInsets {
  float left = 0, right = 0, bottom = 0, top = 0;
};

// The drawable area in pixels.
struct Viewport {
  constexpr Viewport() = default;
  constexpr Viewport(int w, int h, SafeInsets i = {}) : width(w), height(h), insets(i) {}
  int width = 1280;
  int height = 720;
  SafeInsets insets;  // from the platform where it gives them; zero on the desktop
};

// Pixels, origin at the bottom-left corner of the window.
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  bool overlaps(const ScreenRect& o) const {
    return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
  bool inside(const ScreenRect& o) const {
    return x >= o.x && y >= o.y && x + w <= o.x + o.w && y + h <= o.y + o.h;
  }
};

inline constexpr float kReferenceWidth = 1280;
inline constexpr float kReferenceHeight = 720;
// The layout of a window taller than wide, for rectangles that have a tall place.
inline constexpr float kTallReferenceWidth = 720;
inline constexpr float kTallReferenceHeight = 1280;

// A window taller than wide (a phone held upright).
bool is_tall(Viewport v);

// The part of the window anchored controls use: the platform's insets, and at least a small margin on
// every edge so a rounded corner or a notch the platform does not report clips nothing.
ScreenRect safe_area(Viewport v);

// Reference pixels to window pixels: the 1280×720 layout scaled to fit the safe area.
float ui_scale(Viewport v);
// The 720×1280 layout scaled to fit the safe area: what a tall window's tall places use.
float tall_scale(Viewport v);
// The scale of what code lays out over the whole screen (notices, the curtain, full-screen ads): the tall
// layout's in a tall window, else the wide one's.
float screen_scale(Viewport v);
// The scale `r` is laid out at: the 720×1280 layout's where a tall window uses its tall place, else the
// 1280×720 layout's.
float ui_scale(const UiRect& r, Viewport v);

// The 1280×720 layout scaled to fit the whole window: what ad placements are sized by.
float window_scale(Viewport v);

// A rectangle of at least the reference size is a backdrop and fills the whole window; any other is
// centred on its anchor point in the safe area plus the scaled offset, in its tall place in a tall window
// when it has one.
ScreenRect layout(const UiRect& r, Viewport v);

// The pixel size text is drawn at: scaled with the layout, never below what a phone still reads.
float text_pixels(float font_size, Viewport v);
// The same for the text of a rectangle, at the scale the rectangle is laid out at.
float text_pixels(const UiRect& r, float font_size, Viewport v);
// The same at a given layout scale.
float text_pixels_at(float font_size, float scale);

// Whether an object takes part in the UI pass (active, with an enabled UiRect).
const UiRect* ui_rect_of(const GameObject& o);

// Whether a UI element stops a press: a button, a visible image or a backdrop.
bool catches_presses(const GameObject& o, const UiRect& r);

// The control a press at (x, y) reaches: the topmost element under the point that catches presses (a
// button, an image or a panel backdrop, drawn last in scene order), then its nearest Button up the
// hierarchy. Null when nothing catches the press or the catcher belongs to no button.
Button* control_at(const Engine& e, Viewport v, float x, float y);

}  // namespace ps

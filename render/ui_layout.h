// Where UI elements land on a window of any size, and which control is under the pointer.
#pragma once

#include "engine/math.h"

namespace ps {

class Button;
class Engine;
class GameObject;
class UiRect;

// The drawable area in pixels.
struct Viewport {
  int width = 1280;
  int height = 720;
};

// Pixels, origin at the bottom-left corner of the window.
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

inline constexpr float kReferenceWidth = 1280;
inline constexpr float kReferenceHeight = 720;

// Reference pixels to window pixels: the 1280×720 layout scaled to fit, so nothing leaves the screen.
float ui_scale(Viewport v);

// The rectangle is centred on its anchor point plus the scaled offset.
ScreenRect layout(const UiRect& r, Viewport v);

// Whether an object takes part in the UI pass (active, with an enabled UiRect).
const UiRect* ui_rect_of(const GameObject& o);

// The control a press at (x, y) reaches: the topmost element under the point that catches presses (a
// button, an image or a panel backdrop, drawn last in scene order), then its nearest Button up the
// hierarchy. Null when nothing catches the press or the catcher belongs to no button.
Button* control_at(const Engine& e, Viewport v, float x, float y);

}  // namespace ps

// Words over everything: a short notice like a phone's toast (what the desktop did for a button), and the
// curtain over a held game.
#pragma once

#include <string>

#include "render/ui_layout.h"

namespace ps {

struct UiPainters;

struct Notice {
  std::string text;
  double until = -1;  // real seconds on the game clock; shown while before this
};

// Where the notice sits: low in the safe area, above the bottom banner's height.
ScreenRect notice_rect(Viewport v);
void draw_notice(const Notice& n, double now, Viewport v, UiPainters& p);
// A dark veil over the whole window with `text` in the middle.
void draw_curtain_over(const std::string& text, Viewport v, UiPainters& p);

}  // namespace ps

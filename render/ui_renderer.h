// The UI pass: panels, pictures, buttons (normal, pressed, disabled) and labels, in scene order.
#pragma once

#include <string>

#include "render/quad_painter.h"
#include "render/ui_layout.h"

namespace ps {

class ClipScreen;
class Engine;
class SpriteAtlas;
class TextCache;

// The UI and ad passes gather their quads; the renderer draws them after the scene.
struct UiPainters {
  QuadList& quads;
  SpriteAtlas& sprites;
  TextCache& text;
  const ClipScreen* clips = nullptr;  // a video player shows its still picture without it
  float text_scale = 1;               // the scene's labels, by the player's larger text
};

// How much larger the player's larger text draws the scene's labels; each still shrinks to fit its place.
inline constexpr float kLargerTextScale = 1.3f;

void draw_ui(const Engine& e, Viewport v, UiPainters& p);

enum class TextAlign { Centre, Left, Right };

// A line of text in a rectangle (centred, or against one side), shrunk to fit it; `px` is the font size in
// window pixels.
void draw_text(UiPainters& p, const std::string& text, const ScreenRect& r, float px, Rgba colour,
               TextAlign align = TextAlign::Centre);

}  // namespace ps

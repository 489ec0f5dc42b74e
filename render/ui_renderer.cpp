#include "render/ui_renderer.h"

#include <algorithm>

#include "engine/builtins.h"
#include "engine/engine.h"
#include "engine/video_player.h"
#include "render/clip_screen.h"
#include "render/sprite_atlas.h"
#include "render/text_cache.h"

namespace ps {

namespace {

// Clamping matters for factors above 1, such as the 1.18 of a button's upper shade; alpha is left
// alone.
Rgba scaled(Rgba c, float k) {
  return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), c.a};
}

// Weighted brightness is squeezed from 0..1 into 0.2..0.9, so a disabled face is neither black nor
// white, and it also turns more transparent.
Rgba greyed(Rgba c) {
  float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  return {l * 0.7f + 0.2f, l * 0.7f + 0.2f, l * 0.7f + 0.2f, c.a * 0.6f};
}

// The button a label or picture belongs to: on its own object or its parent's.
const Button* owning_button(const GameObject& o) {
  // The walk continues through every ancestor, and a disabled Button does not end it.
  for (const GameObject* p = &o; p; p = p->parent())
    if (const auto* b = p->get_component<Button>(); b && b->enabled()) return b;
  return nullptr;
}

// A button's face is its Image; a button without one is an invisible press area (the hold control).
void draw_button(UiPainters& p, const Button& b, const Image& img, ScreenRect r, float s) {
  Rgba face = rgba(img.colour, img.alpha);
  if (face.a <= 0) return;
  bool pressed = b.pressed() && b.interactable;
  if (!b.interactable) face = greyed(face);
  if (pressed) face = scaled(face, 0.78f);
  float radius = std::min(r.h / 2, 22 * s);
  // y grows upwards, so subtracting the lift puts the shadow below the face; a press shortens it
  // to make the button look pushed in.
  float lift = pressed ? 1 * s : 5 * s;
  p.quads.rect({r.x, r.y - lift, r.w, r.h}, flat({0, 0, 0, 0.28f * face.a}, radius));
  QuadStyle style{scaled(face, 1.18f), scaled(face, 0.86f), radius, 2.5f * s, scaled(face, 0.6f)};
  style.border_colour.a = face.a;
  if (pressed) r.y -= 3 * s;
  p.quads.rect(r, style);
  if (b.focused) {
    // The keyboard's and pad's focus: a bright ring clear of the face and its shadow.
    float gap = 7 * s;
    // The fill is transparent, so just the border shows. At scale 1 an unpressed button's ring
    // reaches 7 pixels past the sides and top and 12 below, where the shadow adds 5.
    QuadStyle ring = flat({0, 0, 0, 0}, radius + gap);
    ring.border = std::max(2.0f, 4 * s);
    ring.border_colour = {1, 0.86f, 0.25f, 1};
    p.quads.rect({r.x - gap, r.y - gap - lift, r.w + 2 * gap, r.h + 2 * gap + lift}, ring);
  }
  if (!img.sprite.empty())
    if (GLuint t = p.sprites.texture(img.sprite)) {
      float side = std::min(r.w, r.h) * 0.7f;
      // Icons are white; on a pale face they are drawn dark so they still show.
      float luma = 0.3f * face.r + 0.59f * face.g + 0.11f * face.b;
      // The brightness is that of the face after greying or pressing. A pressed white face is
      // 0.78, still above 0.65, so its icon stays dark.
      float ink = luma > 0.65f ? 0.18f : 1.0f;
      QuadStyle icon = flat({ink, ink, ink, b.interactable ? 1.0f : 0.6f});
      icon.texture = t;
      p.quads.rect({r.x + (r.w - side) / 2, r.y + (r.h - side) / 2, side, side}, icon);
    }
}

// A backdrop smaller than the screen is a card: lit from above, a light rim and a soft shadow under it, so
// it stands off any scene or sky behind it.
void draw_card(UiPainters& p, Rgba c, ScreenRect r, float s) {
  const float radius = std::min(18 * s, r.h / 2);
  p.quads.rect({r.x, r.y - 5 * s, r.w, r.h}, flat({0, 0, 0, 0.3f * c.a}, radius));
  QuadStyle card{scaled(c, 1.25f), c, radius, std::max(1.0f, 2 * s), {1, 1, 1, 0.35f * c.a}};
  p.quads.rect(r, card);
}

void draw_image(UiPainters& p, const Image& img, ScreenRect r, float s) {
  if (img.alpha <= 0) return;
  Rgba c = rgba(img.colour, img.alpha);
  QuadStyle style = flat(c, 10 * s);
  // Without a texture the image is a plain rounded rectangle in its own colour; with one, the same
  // colour tints the picture.
  if (GLuint t = p.sprites.texture(img.sprite)) {
    // Pictures keep their square shape inside the rectangle.
    float side = std::min(r.w, r.h);
    r = {r.x + (r.w - side) / 2, r.y + (r.h - side) / 2, side, side};
    style = flat(c);
    style.texture = t;
  }
  p.quads.rect(r, style);
}

// The clip's picture, as large as fits the rectangle with its own shape.
void draw_clip(UiPainters& p, const ClipScreen::Picture& pic, ScreenRect r) {
  // The smaller ratio wins, so neither side overflows: a 640×360 picture in a 300×300 rectangle
  // gets k = 0.46875 and is drawn at 300×168.75.
  const float k = std::min(r.w / static_cast<float>(pic.width), r.h / static_cast<float>(pic.height));
  const float w = static_cast<float>(pic.width) * k, h = static_cast<float>(pic.height) * k;
  QuadStyle style = flat({1, 1, 1, 1});
  style.texture = pic.texture;
  p.quads.rect({r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h}, style);
}

// An empty result makes draw_ui fall back to the object's Image.
std::optional<ClipScreen::Picture> clip_picture(const UiPainters& p, const GameObject& o) {
  const auto* player = o.get_component<VideoPlayer>();
  if (!player || !p.clips) return std::nullopt;
  return p.clips->picture_of(*player);
}

}  // namespace

void draw_text(UiPainters& p, const std::string& text, const ScreenRect& r, float px, Rgba colour,
               TextAlign align) {
  // Size and wrap width become whole pixels because they are part of the cache key. A rectangle of
  // zero width therefore wraps only at line breaks.
  const TextTexture* t = p.text.get(text, static_cast<int>(px + 0.5f), static_cast<int>(r.w));
  if (!t) return;
  float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
  // Text is shrunk but never enlarged. A 200×100 texture in a 100×80 rectangle gets fit 0.5 and
  // becomes 100×50; a side of zero sets no limit.
  float fit = std::min({1.0f, r.w > 0 ? r.w / w : 1.0f, r.h > 0 ? r.h / h : 1.0f});
  w *= fit;
  h *= fit;
  float x = align == TextAlign::Left ? r.x : align == TextAlign::Right ? r.x + r.w - w : r.x + (r.w - w) / 2;
  ScreenRect at{x, r.y + (r.h - h) / 2, w, h};
  // At least one pixel, so small text keeps its shadow: 12 pixels would give 0.72, while 50 gives
  // 3. The shadow goes in first so the text covers it.
  float drop = std::max(1.0f, px * 0.06f);
  QuadStyle shadow = flat({0, 0, 0, 0.35f * colour.a});
  shadow.texture = t->texture;
  p.quads.rect({at.x + drop, at.y - drop, w, h}, shadow);
  QuadStyle style = flat(colour);
  style.texture = t->texture;
  p.quads.rect(at, style);
}

void draw_ui(const Engine& e, Viewport v, UiPainters& p) {
  p.quads.begin_screen(v);
  for (const auto& ptr : e.objects()) {
    const GameObject& o = *ptr;
    const UiRect* ui = ui_rect_of(o);
    if (!ui) continue;
    ScreenRect r = layout(*ui, v);
    const float s = ui_scale(*ui, v);
    if (ui->alpha > 0) {
      if (r.w >= static_cast<float>(v.width) * 0.98f)
        p.quads.rect(r, flat(rgba(ui->colour, ui->alpha)));
      else
        draw_card(p, rgba(ui->colour, ui->alpha), r, s);
    }
    const auto* img = o.get_component<Image>();
    if (img && !img->enabled()) img = nullptr;
    const auto* b = o.get_component<Button>();
    if (auto clip = clip_picture(p, o))
      draw_clip(p, *clip, r);
    else if (img && b && b->enabled())
      draw_button(p, *b, *img, r, s);
    else if (img)
      draw_image(p, *img, r, s);
    if (const auto* label = o.get_component<TextLabel>(); label && label->enabled()) {
      const Button* b = owning_button(o);
      if (b && b->pressed() && b->interactable) r.y -= 3 * s;
      Rgba c = rgba(label->colour);
      if (b && !b->interactable) c.a = 0.55f;
      TextAlign align = label->align == "left"    ? TextAlign::Left
                        : label->align == "right" ? TextAlign::Right
                                                  : TextAlign::Centre;
      draw_text(p, label->text, r, text_pixels(*ui, label->font_size, v) * p.text_scale, c, align);
    }
  }
}

}  // namespace ps

/*
 * Places rectangles given in reference pixels on a window, and finds the button under a point.
 * safe_area gives the usable space, the scales fit a reference layout into it, and layout combines
 * the two. control_at tests the rectangles that layout returns, which draw_ui also draws from, so
 * hit areas follow the picture. No state is kept; results depend on the arguments alone.
 */
#include "render/ui_layout.h"

#include <algorithm>

#include "engine/builtins.h"
#include "engine/engine.h"

namespace ps {

namespace {

// Share of the window's short side kept clear on every edge.
constexpr float kEdgeMargin = 0.02f;
constexpr float kMinTextPixels = 12;

}  // namespace

// An inset replaces the margin on its edge when larger; the two are not added. A plain 1280×720
// window has margins of 14.4, leaving 1251.2×691.2, so ui_scale gives 0.96 there, not 1. The floor
// of 1 keeps the scales above zero when insets swallow the window.
ScreenRect safe_area(Viewport v) {
  auto W = static_cast<float>(v.width), H = static_cast<float>(v.height);
  float margin = kEdgeMargin * std::min(W, H);
  float left = std::max(v.insets.left, margin), right = std::max(v.insets.right, margin);
  float bottom = std::max(v.insets.bottom, margin), top = std::max(v.insets.top, margin);
  return {left, bottom, std::max(1.0f, W - left - right), std::max(1.0f, H - bottom - top)};
}

bool is_tall(Viewport v) {
  return v.height > v.width;
}

float ui_scale(Viewport v) {
  ScreenRect safe = safe_area(v);
  return std::min(safe.w / kReferenceWidth, safe.h / kReferenceHeight);
}

float tall_scale(Viewport v) {
  ScreenRect safe = safe_area(v);
  return std::min(safe.w / kTallReferenceWidth, safe.h / kTallReferenceHeight);
}

float screen_scale(Viewport v) {
  return is_tall(v) ? tall_scale(v) : ui_scale(v);
}

float ui_scale(const UiRect& r, Viewport v) {
  return is_tall(v) && r.has_tall_place() ? tall_scale(v) : ui_scale(v);
}

float window_scale(Viewport v) {
  return std::min(static_cast<float>(v.width) / kReferenceWidth,
                  static_cast<float>(v.height) / kReferenceHeight);
}

ScreenRect layout(const UiRect& r, Viewport v) {
  // Both sides must reach the reference size, and the wide size is tested even in a tall window.
  // This comes before the safe area so a backdrop also covers the margins.
  if (r.size.x >= kReferenceWidth && r.size.y >= kReferenceHeight)
    return {0, 0, static_cast<float>(v.width), static_cast<float>(v.height)};
  ScreenRect safe = safe_area(v);
  const bool tall = is_tall(v) && r.has_tall_place();
  const Vec3& anchor = tall ? r.tall_anchor : r.anchor;
  const Vec3& offset = tall ? r.tall_offset : r.offset;
  const Vec3& size = tall ? r.tall_size : r.size;
  float s = ui_scale(r, v);
  float w = size.x * s, h = size.y * s;
  // The anchor is a fraction of the safe area and the offset is in reference pixels. In a plain
  // 1280×720 window, anchor 0.5 with offset 100 gives 14.4 + 625.6 + 96 = 736.
  float cx = safe.x + anchor.x * safe.w + offset.x * s;
  float cy = safe.y + anchor.y * safe.h + offset.y * s;
  return {cx - w / 2, cy - h / 2, w, h};
}

float text_pixels_at(float font_size, float scale) {
  return std::max(font_size * scale, kMinTextPixels);
}

float text_pixels(float font_size, Viewport v) {
  return text_pixels_at(font_size, ui_scale(v));
}

float text_pixels(const UiRect& r, float font_size, Viewport v) {
  return text_pixels_at(font_size, ui_scale(r, v));
}

const UiRect* ui_rect_of(const GameObject& o) {
  if (!o.active_in_hierarchy() || o.destroyed()) return nullptr;
  const auto* r = o.get_component<UiRect>();
  return r && r->enabled() ? r : nullptr;
}

// An enabled Button catches presses even when nothing of it is drawn, while a fully transparent
// image without one lets them through.
bool catches_presses(const GameObject& o, const UiRect& r) {
  if (r.alpha > 0) return true;
  if (const auto* b = o.get_component<Button>(); b && b->enabled()) return true;
  const auto* img = o.get_component<Image>();
  return img && img->enabled() && img->alpha > 0;
}

Button* control_at(const Engine& e, Viewport v, float x, float y) {
  const auto& objects = e.objects();
  // Later objects are drawn over earlier ones, so the search runs backwards to meet the topmost
  // first.
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    const GameObject& o = **it;
    const UiRect* r = ui_rect_of(o);
    if (!r || !catches_presses(o, *r) || !layout(*r, v).contains(x, y)) continue;
    for (const GameObject* p = &o; p; p = p->parent())
      if (auto* b = p->get_component<Button>(); b && b->enabled()) return b;
    // The search ends at the first catcher, so a panel without a button shields the buttons
    // beneath it.
    return nullptr;
  }
  return nullptr;
}

}  // namespace ps

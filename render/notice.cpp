/*
 * Queues a notice or a curtain as quads and text through the caller's painters, with sizes in
 * design units times the screen scale.
 */
#include "render/notice.h"

#include "render/ad_overlay.h"
#include "render/quad_painter.h"
#include "render/ui_renderer.h"

namespace ps {

ScreenRect notice_rect(Viewport v) {
  float s = screen_scale(v);
  ScreenRect safe = safe_area(v);
  float w = 640 * s, h = 64 * s;
  float banner_top = kAdSizeBanner.height * kAdDensity * window_scale(v);
  // The higher of the safe area's edge and the banner's top counts, plus a gap: at scale 1, with
  // edges at 0 and 100, y is 140.
  return {safe.x + (safe.w - w) / 2, std::max(safe.y, banner_top) + 40 * s, w, h};
}

void draw_notice(const Notice& n, double now, Viewport v, UiPainters& p) {
  if (n.text.empty() || now >= n.until) return;
  ScreenRect r = notice_rect(v);
  p.quads.begin_screen(v);
  // A radius of half the height makes the ends full half circles.
  p.quads.rect(r, flat({0.08f, 0.08f, 0.1f, 0.88f}, r.h / 2));
  draw_text(p, n.text, r, text_pixels_at(30, screen_scale(v)), {1, 1, 1, 1});
}

void draw_curtain_over(const std::string& text, Viewport v, UiPainters& p) {
  ScreenRect all{0, 0, static_cast<float>(v.width), static_cast<float>(v.height)};
  p.quads.begin_screen(v);
  p.quads.rect(all, flat({0, 0, 0, 0.6f}));
  ScreenRect safe = safe_area(v);
  const float s = screen_scale(v);
  draw_text(p, text, {safe.x, safe.y + safe.h / 2 - 60 * s, safe.w, 120 * s}, text_pixels_at(64, s),
            {1, 1, 1, 1});
}

}  // namespace ps

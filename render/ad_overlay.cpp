/*
 * Places, draws and hit-tests the ads. banner_rect and ad_close_rect serve both draw_ads and
 * ad_press, so the area that reacts to a press is the one drawn, provided both get the same
 * viewport. Rectangles are in window pixels with y growing upwards. A full-screen ad is drawn over
 * the banners and takes presses before them.
 */
#include "render/ad_overlay.h"

#include "render/sprite_atlas.h"
#include "render/ui_renderer.h"

namespace ps {

ScreenRect banner_rect(const ShownBanner& banner, Viewport v) {
  float s = window_scale(v) * kAdDensity;
  float w = static_cast<float>(banner.size.width) * s, h = static_cast<float>(banner.size.height) * s;
  auto W = static_cast<float>(v.width), H = static_cast<float>(v.height);
  // With a window 1000 high and a banner 100 high, y is 900 at the top, 450 in the centre and 0 at
  // the bottom.
  float left = 0, mid = (W - w) / 2, right = W - w, bottom = 0, centre = (H - h) / 2, top = H - h;
  switch (banner.position) {
    case AdPosition::Top:
      return {mid, top, w, h};
    case AdPosition::Bottom:
      return {mid, bottom, w, h};
    case AdPosition::TopLeft:
      return {left, top, w, h};
    case AdPosition::TopRight:
      return {right, top, w, h};
    case AdPosition::BottomLeft:
      return {left, bottom, w, h};
    case AdPosition::BottomRight:
      return {right, bottom, w, h};
    case AdPosition::Center:
      // Leaves the switch for the return below, which also gives a value outside the enum a place.
      break;
  }
  return {mid, centre, w, h};
}

ScreenRect ad_close_rect(Viewport v) {
  float s = screen_scale(v);
  // At scale 1 in a 1080 by 1920 window the button's corner is at 988, 1828, which leaves 20
  // pixels to the right and top edges.
  float side = 72 * s, margin = 20 * s;
  return {static_cast<float>(v.width) - side - margin, static_cast<float>(v.height) - side - margin, side,
          side};
}

AdPress ad_press(const AdScreenState& ads, Viewport v, float x, float y) {
  // While a full-screen ad is up no press passes through: it is either the close control's or
  // swallowed, and the banners are not tested.
  if (!ads.full_screen.empty()) return ad_close_rect(v).contains(x, y) ? AdPress::Close : AdPress::Swallowed;
  for (const ShownBanner& b : ads.banners)
    if (banner_rect(b, v).contains(x, y)) return AdPress::Swallowed;
  return AdPress::PassThrough;
}

void draw_ads(const AdScreenState& ads, Viewport v, UiPainters& p) {
  float s = ui_scale(v);
  p.quads.begin_screen(v);
  for (const ShownBanner& b : ads.banners) {
    ScreenRect r = banner_rect(b, v);
    QuadStyle style{{0.98f, 0.98f, 0.96f, 1}, {0.86f, 0.88f, 0.9f, 1}, 4 * s, 2 * s, {0.45f, 0.5f, 0.55f, 1}};
    p.quads.rect(r, style);
    p.quads.rect({r.x + 4 * s, r.y + r.h - 22 * s, 30 * s, 18 * s}, flat({0.95f, 0.7f, 0.1f, 1}, 3 * s));
    draw_text(p, "Ad", {r.x + 4 * s, r.y + r.h - 22 * s, 30 * s, 18 * s}, 13 * s, {0.1f, 0.1f, 0.1f, 1});
    // Measured in the banner's own units, before scaling: one 250 high gets two lines of larger
    // text, one 50 high a single line.
    bool tall = b.size.height >= 200;
    draw_text(p, tall ? "Sponsored\nYour ad here" : "Sponsored - your ad here", r, (tall ? 34 : 22) * s,
              {0.2f, 0.25f, 0.3f, 1});
  }
  if (ads.full_screen.empty()) return;
  // With several full-screen ads in the list, the last one alone is drawn.
  const ShownFullScreen& top = ads.full_screen.back();
  // A full-screen ad fills an upright window as it does a wide one.
  s = screen_scale(v);
  ScreenRect all{0, 0, static_cast<float>(v.width), static_cast<float>(v.height)};
  p.quads.rect(all, QuadStyle{{0.12f, 0.1f, 0.28f, 1}, {0.02f, 0.02f, 0.06f, 1}});
  // Drawn as the networks' own test creatives are: a "Test ad" badge, a picture, a call to action and the
  // close control, with nothing of the game's own configuration on show.
  bool rewarded = top.kind.find("rewarded") != std::string::npos;
  float cx = all.w / 2, cy = all.h / 2;
  ScreenRect card{cx - 330 * s, cy - 250 * s, 660 * s, 500 * s};
  p.quads.rect(
      card, QuadStyle{{0.98f, 0.98f, 1, 1}, {0.9f, 0.91f, 0.95f, 1}, 24 * s, 2 * s, {0.6f, 0.6f, 0.7f, 1}});
  ScreenRect badge{card.x + 20 * s, card.y + card.h - 56 * s, 150 * s, 40 * s};
  p.quads.rect(badge, flat({0.95f, 0.7f, 0.1f, 1}, 8 * s));
  draw_text(p, "Test ad", badge, 24 * s, {0.1f, 0.1f, 0.1f, 1});
  draw_text(p, rewarded ? "Rewarded video" : "Advertisement",
            {badge.x + badge.w + 10 * s, badge.y, 440 * s, badge.h}, 22 * s, {0.35f, 0.35f, 0.45f, 1},
            TextAlign::Left);
  ScreenRect picture{card.x + 30 * s, card.y + 150 * s, card.w - 60 * s, 270 * s};
  p.quads.rect(picture, flat({0.55f, 0.75f, 0.95f, 1}, 12 * s));
  // A texture name of 0 means there is no picture, and the plain blue panel stays.
  if (GLuint t = p.sprites.texture("ad_picture")) {
    QuadStyle pic = flat({1, 1, 1, 1});
    pic.texture = t;
    // The picture is square: 270 units in a panel 600 wide leaves 165 on either side.
    float side = picture.h;
    p.quads.rect({picture.x + (picture.w - side) / 2, picture.y, side, side}, pic);
  }
  draw_text(p, "This is a test ad", {card.x + 30 * s, card.y + 104 * s, card.w - 60 * s, 40 * s}, 28 * s,
            {0.15f, 0.15f, 0.2f, 1});
  ScreenRect action{cx - 170 * s, card.y + 24 * s, 340 * s, 70 * s};
  p.quads.rect(action, QuadStyle{{0.2f, 0.6f, 1, 1}, {0.1f, 0.42f, 0.85f, 1}, 35 * s, 0, {}});
  draw_text(p, rewarded ? "Watch to the end" : "Install now", action, 30 * s, {1, 1, 1, 1});
  ScreenRect close = ad_close_rect(v);
  p.quads.rect(close, QuadStyle{{0.95f, 0.95f, 0.95f, 0.95f},
                                {0.8f, 0.8f, 0.8f, 0.95f},
                                close.w / 2,
                                2 * s,
                                {0.3f, 0.3f, 0.3f, 1}});
  QuadStyle x = flat({0.15f, 0.15f, 0.15f, 1});
  x.texture = p.sprites.texture("close");
  // A quarter off each side leaves the cross half the button's width: 72 - 2 * 18 = 36 units.
  float inset = close.w * 0.25f;
  p.quads.rect({close.x + inset, close.y + inset, close.w - 2 * inset, close.h - 2 * inset}, x);
}

}  // namespace ps

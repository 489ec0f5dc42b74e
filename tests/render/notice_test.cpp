// Where a notice ("Opening ...", "Copied") lands on screen, read from the drawn pixels over the real menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/runtime/runtime.h"
#include "render/ad_overlay.h"
#include "render/renderer.h"
#include "tests/render/gl_window.h"

namespace ps::test {
namespace {

std::string size_text(Viewport v) {
  std::string text = std::to_string(v.width) + "x" + std::to_string(v.height) + " insets";
  for (float inset : {v.insets.left, v.insets.right, v.insets.bottom, v.insets.top})
    text += " " + std::to_string(static_cast<int>(inset));
  return text + " (left right bottom top)";
}

// The smallest rectangle holding every pixel that differs between two pictures of one size; empty when
// none does.
ScreenRect changed(const Picture& a, const Picture& b) {
  int x0 = a.width, y0 = a.height, x1 = -1, y1 = -1;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const auto at = static_cast<std::size_t>((y * a.width + x) * 4);
      if (std::equal(a.rgba.begin() + at, a.rgba.begin() + at + 3, b.rgba.begin() + at)) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  if (x1 < 0) return {};
  // Rows of a picture run from the top; screen rectangles from the bottom.
  return {static_cast<float>(x0), static_cast<float>(a.height - 1 - y1), static_cast<float>(x1 - x0 + 1),
          static_cast<float>(y1 - y0 + 1)};
}

// On the menu, with its bottom banner up, a notice stays clear of every banner shown and inside the window,
// on wide, tall and small windows and with the platform's insets on any edge.
TEST(Notice, SitsClearOfTheBannersShownWithItAtEverySize) {
  auto display = test_display();
  if (!display) GTEST_SKIP() << "no X server for window tests (Xvfb not installed)";
  setenv("DISPLAY", display->c_str(), 1);
  ASSERT_EQ(open_gl_window(), "") << "cannot open a GLES 3 window";
  RuntimeOptions ro;
  ro.content_dir = std::string(PS_SOURCE_DIR) + "/content";
  Runtime rt(ro);
  rt.set_ad_setting("primary", "fill", 1);
  rt.boot();
  for (int i = 0; i < 600 && rt.engine().scene_name() != "MainMenu"; ++i) rt.step();
  for (int i = 0; i < 60; ++i) rt.step();
  const AdScreenState& ads = rt.services().screen();
  ASSERT_TRUE(std::any_of(ads.banners.begin(), ads.banners.end(), [](const ShownBanner& b) {
    return b.position == AdPosition::Bottom;
  })) << "the menu shows its bottom banner";
  Renderer renderer(ro.content_dir / kFontFile);
  const Viewport sizes[] = {{1280, 720},
                            {400, 711},
                            {1000, 400},
                            {480, 320},
                            {1280, 720, {0, 0, 90, 0}},
                            {1280, 720, {0, 0, 0, 90}},
                            {400, 711, {0, 0, 34, 47}},
                            {1280, 600, {60, 60, 20, 0}}};
  for (Viewport v : sizes) {
    SCOPED_TRACE(size_text(v));
    renderer.show_notice("", -1);
    renderer.draw(rt.engine(), ads, v);
    const Picture without = renderer.read_pixels(v);
    renderer.show_notice("Share text copied to the clipboard", rt.engine().clock().real_time() + 60);
    renderer.draw(rt.engine(), ads, v);
    const ScreenRect notice = changed(without, renderer.read_pixels(v));
    ASSERT_GT(notice.w * notice.h, 0) << "the notice is drawn";
    EXPECT_TRUE(notice.inside(safe_area(v))) << "the notice leaves the safe area";
    for (const ShownBanner& b : ads.banners) {
      const ScreenRect r = banner_rect(b, v);
      EXPECT_FALSE(notice.overlaps(r))
          << "the notice from y " << notice.y << " to " << notice.y + notice.h << " covers the banner "
          << b.unit << " from y " << r.y << " to " << r.y + r.h;
    }
  }
}

}  // namespace
}  // namespace ps::test

#include <gtest/gtest.h>

#include "engine/builtins.h"
#include "engine/engine.h"
#include "render/ad_overlay.h"
#include "render/ui_layout.h"

namespace ps::test {
namespace {

struct LayoutCase {
  Viewport v;
  Vec3 anchor, offset, size;
  ScreenRect want;
};

TEST(UiLayout, RectanglesFollowTheirAnchorsInsideTheSafeAreaAndBackdropsFillTheWindow) {
  const LayoutCase cases[] = {
      // 2% of the short side stays clear at every edge: 1280x720 scales by 0.96.
      {{1280, 720}, {0.5f, 0.5f, 0}, {0, 0, 0}, {100, 50, 0}, {592, 336, 96, 48}},
      // A wide window scales by its height and keeps corner anchors at the safe area's corners.
      {{2560, 720}, {1, 1, 0}, {-60, -40, 0}, {100, 50, 0}, {2440, 643.2f, 96, 48}},
      // A tall window scales by its width.
      {{640, 1000}, {0, 0, 0}, {60, 40, 0}, {100, 50, 0}, {17.6f, 20, 48, 24}},
      // Insets the platform reports move the corner anchors in.
      {{1280, 720, {100, 0, 0, 50}},
       {0, 1, 0},
       {60, -40, 0},
       {100, 50, 0},
       {109.1056f, 610.8139f, 91.0556f, 45.5278f}},
      // A reference-sized backdrop covers any window, whatever its shape.
      {{720, 1280}, {0.5f, 0.5f, 0}, {0, 0, 0}, {1280, 720, 0}, {0, 0, 720, 1280}},
      {{2400, 1080}, {0.5f, 0.5f, 0}, {0, 0, 0}, {1280, 720, 0}, {0, 0, 2400, 1080}},
  };
  for (const LayoutCase& c : cases) {
    UiRect r;
    r.anchor = c.anchor;
    r.offset = c.offset;
    r.size = c.size;
    ScreenRect got = layout(r, c.v);
    EXPECT_NEAR(got.x, c.want.x, 0.01f);
    EXPECT_NEAR(got.y, c.want.y, 0.01f);
    EXPECT_NEAR(got.w, c.want.w, 0.01f);
    EXPECT_NEAR(got.h, c.want.h, 0.01f);
  }
}

// A rectangle with a tall place takes it, on the 720×1280 layout, only in a window taller than wide; its
// text scales with it.
TEST(UiLayout, ATallWindowUsesTheTallPlace) {
  UiRect r;
  r.anchor = {1, 1, 0};
  r.offset = {-200, -100, 0};
  r.size = {300, 90, 0};
  r.tall_anchor = {0.5f, 0, 0};
  r.tall_offset = {0, 200, 0};
  r.tall_size = {360, 96, 0};
  struct Case {
    Viewport v;
    ScreenRect want;
    float text;  // pixels of 36-pixel text
  } cases[] = {
      // Upright 720x1280: the safe area is 691.2x1251.2, so the tall layout scales by 0.96.
      {{720, 1280}, {187.2f, 160.32f, 345.6f, 92.16f}, 34.56f},
      // Wide and square windows keep the wide place.
      {{1280, 720}, {929.6f, 566.4f, 288, 86.4f}, 34.56f},
      {{800, 800}, {574, 697, 180, 54}, 21.6f},
  };
  for (const Case& c : cases) {
    ScreenRect got = layout(r, c.v);
    EXPECT_NEAR(got.x, c.want.x, 0.01f) << c.v.width << "x" << c.v.height;
    EXPECT_NEAR(got.y, c.want.y, 0.01f);
    EXPECT_NEAR(got.w, c.want.w, 0.01f);
    EXPECT_NEAR(got.h, c.want.h, 0.01f);
    EXPECT_NEAR(text_pixels(r, 36, c.v), c.text, 0.01f);
  }
}

TEST(UiLayout, TextNeverShrinksBelowWhatAPhoneReads) {
  EXPECT_FLOAT_EQ(text_pixels(30, {480, 320}), 12);
  EXPECT_FLOAT_EQ(text_pixels(50, {1280, 720}), 48);
}

class ControlAt : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.load_scene_text(R"({"objects":[
      {"name":"hold","components":[{"type":"UiRect","anchor":[0.5,0],"offset":[0,300],"size":[1280,600]},
         {"type":"Button"}]},
      {"name":"pause","components":[{"type":"UiRect","anchor":[1,1],"offset":[-70,-50],"size":[100,70]},
         {"type":"Image"},{"type":"Button"}],
       "children":[{"name":"icon","components":[{"type":"UiRect","anchor":[1,1],"offset":[-70,-50],"size":[40,40]},
         {"type":"Image","sprite":"pause"}]}]},
      {"name":"label","components":[{"type":"UiRect","anchor":[0.5,0.5],"size":[300,100]},
         {"type":"TextLabel","text":"GO"}]},
      {"name":"panel","active":false,"components":[{"type":"UiRect","anchor":[0.5,0.5],"size":[1280,720],
         "alpha":0.5}]}
    ]})",
                           "ui");
    engine.step();
  }
  std::string at(float x, float y) {
    Button* b = control_at(engine, {1280, 720}, x, y);
    return b ? b->game_object().name() : "";
  }
  Engine engine;
};

TEST_F(ControlAt, FindsTheTopmostCatcherAndItsButton) {
  EXPECT_EQ(at(100, 100), "hold");
  EXPECT_EQ(at(640, 360), "hold") << "a label does not catch presses";
  EXPECT_EQ(at(1210, 670), "pause") << "a picture inside a button presses the button";
  EXPECT_EQ(at(100, 700), "") << "nothing there";
}

TEST_F(ControlAt, AnActivePanelSwallowsPressesUnderIt) {
  engine.find("panel")->set_active(true);
  EXPECT_EQ(at(100, 100), "");
}

TEST(AdOverlay, BannersStayOnScreenAndFullScreenAdsTakeEveryPress) {
  for (Viewport v : {Viewport{1280, 720}, Viewport{800, 1200}, Viewport{3000, 700}})
    for (int p = 0; p <= 6; ++p) {
      ScreenRect r = banner_rect({"u", kAdSizeMediumRectangle, static_cast<AdPosition>(p)}, v);
      EXPECT_GE(r.x, 0);
      EXPECT_GE(r.y, 0);
      EXPECT_LE(r.x + r.w, static_cast<float>(v.width) + 0.01f);
      EXPECT_LE(r.y + r.h, static_cast<float>(v.height) + 0.01f);
    }
  AdScreenState ads;
  ads.banners.push_back({"u", kAdSizeBanner, AdPosition::Bottom});
  EXPECT_EQ(ad_press(ads, {}, 640, 10), AdPress::Swallowed);
  EXPECT_EQ(ad_press(ads, {}, 640, 400), AdPress::PassThrough);
  ads.full_screen.push_back({"primary", "interstitial", "i"});
  EXPECT_EQ(ad_press(ads, {}, 640, 400), AdPress::Swallowed);
  ScreenRect close = ad_close_rect({});
  EXPECT_EQ(ad_press(ads, {}, close.x + close.w / 2, close.y + close.h / 2), AdPress::Close);
}

}  // namespace
}  // namespace ps::test

// The window leaves a frame alone when it would look like the last one, and skips the scene only where an
// opaque panel hides all of it: both must never change what the player sees.
#include <gtest/gtest.h>

#include "engine/builtins.h"
#include "tests/render/gl_scene_test.h"

namespace ps::test {
namespace {

const char* kStillScene = R"({"objects":[
  {"name":"camera","position":[0,5,-10],"rotation":[22,0,0],"components":[{"type":"Camera"}]},
  {"name":"box","position":[0,1,0],"scale":[40,40,2],
   "components":[{"type":"MeshRenderer","shape":"cube","colour":[0.9,0.1,0.1]}]},
  {"name":"menu","active":false,"components":[{"type":"UiRect","anchor":[0.5,0.5],"size":[1280,720],
     "colour":[0.1,0.1,0.2],"alpha":1}]},
  {"name":"title","components":[{"type":"UiRect","anchor":[0.5,0.8],"size":[400,90]},
     {"type":"TextLabel","text":"HELLO","font_size":60}]},
  {"name":"play","components":[{"type":"UiRect","anchor":[0.5,0.3],"size":[300,90]},
     {"type":"Image","colour":[0.2,0.6,0.3]},{"type":"Button"}]}
]})";

class StillFrame : public GlSceneTest {
 protected:
  void SetUp() override { start(kStillScene, "still-frame-test"); }
  bool redrawn(Viewport v = {}) { return renderer->draw_if_changed(engine, {}, v); }
  // The frame as the window would show it, with the box (which fills the view) shown or not.
  Picture frame_with_box(bool shown) {
    engine.find("box")->set_active(shown);
    renderer->draw(engine, {}, {});
    return renderer->read_pixels({});
  }
  // How many of a second's frames draw while the box creeps across the view in every one.
  int draws_while_the_box_creeps() {
    GameObject& box = *engine.find("box");
    int draws = 0;
    for (int frame = 0; frame < 60; ++frame) {
      engine.step();
      box.transform().set_local_position({0.01f * static_cast<float>(frame), 1, 0});
      draws += redrawn();
    }
    return draws;
  }
};

TEST_F(StillFrame, OnlyAChangeDrawsAgain) {
  EXPECT_TRUE(redrawn());
  EXPECT_FALSE(redrawn());
  engine.find("title")->get_component<TextLabel>()->text = "WORLD";
  EXPECT_TRUE(redrawn()) << "a new label";
  engine.find("box")->transform().set_local_position({0.5f, 1, 0});
  EXPECT_TRUE(redrawn()) << "a moved shape";
  engine.find("play")->get_component<Button>()->focused = true;
  EXPECT_TRUE(redrawn()) << "the focus ring on a button";
  EXPECT_FALSE(redrawn());
  EXPECT_TRUE(redrawn({1000, 600})) << "a resized window";
  EXPECT_FALSE(redrawn({1000, 600}));
}

TEST_F(StillFrame, TheSceneIsSkippedOnlyBehindAnOpaquePanelOverTheWholeScreen) {
  GameObject& menu = *engine.find("menu");
  auto& rect = *menu.get_component<UiRect>();
  struct Case {
    const char* what;
    float alpha, width;
    bool scene_shows;
  };
  for (const Case& c : {Case{"opaque, whole screen", 1, 1280, false}, Case{"see-through", 0.9f, 1280, true},
                        Case{"short of one edge", 1, 1260, true}}) {
    menu.set_active(true);
    rect.alpha = c.alpha;
    rect.size.x = c.width;
    const bool differs = frame_with_box(true).rgba != frame_with_box(false).rgba;
    EXPECT_EQ(differs, c.scene_shows) << c.what;
  }
}

// Win, lose and pause dim the race behind them: what moves there is drawn a few times a second and shown
// from a copy between, so the panel alone costs a frame; its own changes still show at once.
TEST_F(StillFrame, BehindADimmingPanelTheSceneIsRedrawnAFewTimesASecondAndTheCopyShownBetween) {
  GameObject& menu = *engine.find("menu");
  menu.get_component<UiRect>()->alpha = 0.35f;  // as the race panels dim
  menu.set_active(true);
  GameObject& box = *engine.find("box");
  auto red_shows = [&] {
    const Picture p = renderer->read_pixels({});
    const std::size_t corner =
        (static_cast<std::size_t>(p.height - 10) * static_cast<std::size_t>(p.width) + 10) * 4;
    return p.rgba[corner] > p.rgba[corner + 2];  // the dimmed red box, not the dimmed sky
  };
  ASSERT_TRUE(redrawn());
  ASSERT_TRUE(red_shows());
  const int draws = draws_while_the_box_creeps();
  EXPECT_GE(draws, 5) << "over a second of real time";
  EXPECT_LE(draws, 7) << "over a second of real time";

  // Within its sixth of a second the copy is renewed with where the box ended up: from then on it is fresh.
  bool renewed = false;
  for (int frame = 0; frame < 20 && !renewed; ++frame) {
    engine.step();
    renewed = redrawn();
  }
  ASSERT_TRUE(renewed);
  box.set_active(false);
  engine.find("title")->get_component<TextLabel>()->text = "WORLD";
  ASSERT_TRUE(redrawn()) << "a change of the panel's own shows at once";
  EXPECT_TRUE(red_shows()) << "over the copy of the scene as it was";
  for (int frame = 0; frame < 10; ++frame) engine.step();
  ASSERT_TRUE(redrawn());
  EXPECT_FALSE(red_shows()) << "the scene drawn anew";

  menu.set_active(false);
  box.set_active(true);
  EXPECT_TRUE(redrawn());
  box.set_active(false);
  EXPECT_TRUE(redrawn()) << "with no panel every change of the scene draws at once";
}

// The main menu's backdrop only idles: its camera asks for a tenth of a second between draws of the scene,
// while the buttons over it still change at once.
TEST_F(StillFrame, ABackdropsSceneIsRedrawnAtItsCamerasPeriodAndTheUIOverItAtOnce) {
  auto& camera = *engine.find("camera")->get_component<Camera>();
  camera.redraw_period = 0.1f;
  GameObject& box = *engine.find("box");
  ASSERT_TRUE(redrawn());
  const int draws = draws_while_the_box_creeps();
  EXPECT_GE(draws, 8) << "over a second of real time";
  EXPECT_LE(draws, 11) << "over a second of real time";
  engine.find("title")->get_component<TextLabel>()->text = "WORLD";
  EXPECT_TRUE(redrawn()) << "a change of the UI shows at once";
  camera.redraw_period = 0;
  box.transform().set_local_position({-1, 1, 0});
  EXPECT_TRUE(redrawn()) << "without a period every change of the scene draws at once";
}

}  // namespace
}  // namespace ps::test

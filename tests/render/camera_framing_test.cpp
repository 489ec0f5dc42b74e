// A camera draws a window as wide as 16:9 or wider as set, keeps the 16:9 width in a narrower one, and uses
// its own upright view in a window taller than wide: the store's runner large between the stats and the
// price, the main menu's runner beside its buttons (upright between the title and Play), the race's track
// ahead and the runners where the sky and a band of near ground were.
#include "render/camera_framing.h"

#include <gtest/gtest.h>

#include "app/runtime/runtime.h"
#include "engine/builtins.h"
#include "game/scenes.h"
#include "game/tags.h"

namespace ps::test {
namespace {

constexpr Viewport kUpright{720, 1280};

// Where a world point is drawn, in pixels from the window's left and top edges.
struct Spot {
  float x, y;
};
Spot spot(const CameraView& camera, Viewport v, Vec3 p) {
  const CameraView c = framed(camera, v);
  const float w = static_cast<float>(v.width), h = static_cast<float>(v.height);
  const Vec3 ndc = (perspective(c.fov, w / h, c.near_plane, c.far_plane) * view_matrix(c.eye, c.rotation))
                       .transform_point(p);
  return {(ndc.x + 1) / 2 * w, (1 - ndc.y) / 2 * h};
}

TEST(CameraFraming, WideWindowsDrawAsSetNarrowerOnesKeepThe16By9WidthAndTallOnesTheTallView) {
  CameraView c;
  c.fov = 50;
  c.tall_fov = 57.5f;
  c.tall_tilt = -7;
  for (Viewport v : {Viewport{1280, 720}, Viewport{2400, 1080}}) EXPECT_EQ(framed(c, v), c) << v.width;
  const CameraView narrow = framed(c, {480, 320});
  EXPECT_FLOAT_EQ(narrow.fov, fitted_fov_y(50, 1.5f));
  EXPECT_EQ(narrow.rotation, c.rotation);
  const CameraView upright = framed(c, kUpright);
  EXPECT_FLOAT_EQ(upright.fov, 57.5f);
  EXPECT_LT(rotate(upright.rotation, {0, 0, 1}).y, rotate(c.rotation, {0, 0, 1}).y + 0.13f);
  EXPECT_GT(rotate(upright.rotation, {0, 0, 1}).y, rotate(c.rotation, {0, 0, 1}).y + 0.11f) << "7 degrees up";
  c.tall_fov = 0;
  EXPECT_FLOAT_EQ(framed(c, kUpright).fov, fitted_fov_y(50, 720.0f / 1280));
  EXPECT_EQ(framed(c, kUpright).rotation, c.rotation);
}

class CommittedCameras : public ::testing::Test {
 protected:
  CommittedCameras()
      : rt_([] {
          RuntimeOptions ro;
          ro.content_dir = std::string(PS_SOURCE_DIR) + "/content";
          return ro;
        }()) {}
  // Into the menu scene, as a click on each of `controls` in turn would go.
  void open_menu(std::initializer_list<const char*> controls) {
    rt_.boot();
    rt_.engine().load_scene(scenes::kMainMenu.index);
    rt_.step();
    for (const char* name : controls) {
      Button& b = rt_.engine().find(name)->require_component<Button>();
      rt_.pointer(b, PointerPhase::Down);
      rt_.pointer(b, PointerPhase::Up);
      rt_.step();
    }
  }
  Runtime rt_;
};

// The main menu's idling runner, as wide as its shoulders, stands clear of the title and every control;
// upright it fills the band the title and Play leave, a third of the window's height at least.
TEST_F(CommittedCameras, TheMenuRunnerStandsClearOfTheControlsAndUprightFillsTheBandUnderTheTitle) {
  open_menu({});
  const Engine& e = rt_.engine();
  const CameraView camera = collect_scene(e).camera;
  const GameObject* runner = nullptr;
  for (int i = 0; i < 4; ++i)
    if (GameObject* o = e.find("menu_stage/runner_" + std::to_string(i)); o->active_in_hierarchy())
      runner = o;
  ASSERT_NE(runner, nullptr) << "the selected runner on the stage";
  const Transform& t = runner->transform();
  for (Viewport v : {Viewport{1280, 720}, Viewport{2400, 1080}, Viewport{480, 320}, kUpright}) {
    const float h = static_cast<float>(v.height);
    // Its box on screen, rows from the top: the head's top to the feet, shoulder to shoulder.
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (Vec3 p : {Vec3{-0.3f, 0, 0}, Vec3{0.3f, 0, 0}, Vec3{-0.3f, 1.8f, 0}, Vec3{0.3f, 1.8f, 0}}) {
      const Spot s = spot(camera, v, t.transform_point(p));
      left = std::min(left, s.x), right = std::max(right, s.x);
      top = std::min(top, s.y), bottom = std::max(bottom, s.y);
    }
    EXPECT_GT(left, 0) << v.width;
    EXPECT_LT(right, static_cast<float>(v.width)) << v.width;
    const ScreenRect box{left, h - bottom, right - left, bottom - top};
    for (GameObject* o : e.find("menupanel")->children()) {
      const UiRect* r = ui_rect_of(*o);
      if (!r || !(o->get_component<Button>() || o->get_component<TextLabel>())) continue;
      EXPECT_FALSE(layout(*r, v).overlaps(box)) << o->name() << " at " << v.width << "x" << v.height
                                                << ": the runner's rows " << top << ".." << bottom;
    }
    if (is_tall(v)) {
      EXPECT_GT((bottom - top) / h, 0.33f) << "a third of the window's height";
    }
  }
}

TEST_F(CommittedCameras, UprightTheStoreRunnerFillsTheBandBetweenTheStatsAndThePrice) {
  open_menu({"menupanel/play"});
  const Engine& e = rt_.engine();
  const CameraView camera = collect_scene(e).camera;
  const Vec3 feet = e.find("store_stage/point2")->transform().position();
  const float tall = 1.8f * e.find("model_0")->transform().lossy_scale().y;
  const float h = static_cast<float>(kUpright.height);
  const ScreenRect stats = layout(e.find("storepanel/properties")->require_component<UiRect>(), kUpright);
  const ScreenRect price = layout(e.find("storepanel/CarPrice")->require_component<UiRect>(), kUpright);
  const float head_y = spot(camera, kUpright, feet + Vec3{0, tall, 0}).y;
  const float feet_y = spot(camera, kUpright, feet).y;
  EXPECT_GT(head_y, h - stats.y) << "the head under the stats " << head_y << ".." << feet_y;
  EXPECT_LT(feet_y, h - (price.y + price.h)) << "the feet over the price " << head_y << ".." << feet_y;
  EXPECT_GT((feet_y - head_y) / h, 0.33f) << "a third of the window's height " << head_y << ".." << feet_y;
}

TEST_F(CommittedCameras, UprightTheRaceShowsTheTrackAheadTheRunnerAndTheLanesBeside) {
  rt_.boot_into_race(0);
  const CameraView camera = collect_scene(rt_.engine()).camera;
  const GameObject& player = *rt_.engine().find_with_tag(tags::kPlayer);
  const Vec3 feet = player.transform().position();
  const float h = static_cast<float>(kUpright.height), w = static_cast<float>(kUpright.width);
  Vec3 ahead = rotate(camera.rotation, {0, 0, 1});
  ahead.y = 0;
  const Spot horizon =
      spot(camera, kUpright, camera.eye + normalized(ahead) * 400 - Vec3{0, camera.eye.y, 0});
  EXPECT_LT(horizon.y / h, 0.2f) << "no more sky than a fifth of the window";
  const float runner = spot(camera, kUpright, feet).y - spot(camera, kUpright, feet + Vec3{0, 1.8f, 0}).y;
  EXPECT_GT(runner / h, 0.12f) << "the runner an eighth of the window's height";
  // The lanes either side of the player's, 2.8 m away.
  for (float side : {-2.8f, 2.8f}) {
    const float x = spot(camera, kUpright, player.transform().transform_point({side, 0, 0})).x;
    EXPECT_GT(x, 0) << side;
    EXPECT_LT(x, w) << side;
  }
}

}  // namespace
}  // namespace ps::test

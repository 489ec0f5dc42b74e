#include "render/sight_line.h"

#include <gtest/gtest.h>

#include "engine/builtins.h"
#include "engine/engine.h"
#include "render/scene_view.h"
#include "tests/support/case_names.h"

namespace ps::test {
namespace {

// The camera 10 m behind and 5 m above a runner's chest at (0, 1, 0).
const Vec3 kEye{0, 6, -10};
const Vec3 kChest{0, 1, 0};

enum class Seen { Clear, Faded, Partly, Hidden };

struct SightCase {
  const char* what;
  const char* shape;
  Mat4 model;
  Seen seen;
};

void PrintTo(const SightCase& c, std::ostream* os) {
  *os << c.what;
}

class SightLine : public ::testing::TestWithParam<SightCase> {};

TEST_P(SightLine, FadesWhatStandsAcrossTheLineFromTheCameraToTheRunner) {
  const SightCase& c = GetParam();
  const float a = sight_alpha(c.shape, c.model, kEye, kChest, kChest.y - 1);
  switch (c.seen) {
    case Seen::Clear:
      EXPECT_EQ(a, 1);
      break;
    case Seen::Faded:
      EXPECT_FLOAT_EQ(a, kSightBlockerAlpha);
      break;
    case Seen::Partly:
      EXPECT_GT(a, kSightBlockerAlpha);
      EXPECT_LT(a, 1);
      break;
    case Seen::Hidden:
      EXPECT_EQ(a, 0);
      break;
  }
}

// Halfway along the line the sight passes (0, 3.5, -5).
const Quat kAcross = angle_axis(90, {0, 0, 1});
INSTANTIATE_TEST_SUITE_P(
    Shapes, SightLine,
    ::testing::Values(
        SightCase{"ball_on_the_line", "sphere", trs({0, 3.5f, -5}, {}, {1, 1, 1}), Seen::Faded},
        SightCase{"ball_a_metre_beside", "sphere", trs({2, 3.5f, -5}, {}, {1, 1, 1}), Seen::Clear},
        SightCase{"ball_just_beside", "sphere", trs({0.8f, 3.5f, -5}, {}, {1, 1, 1}), Seen::Partly},
        // A thin rod lying across the line is struck though its centre is far to the side.
        SightCase{"long_rod_across", "cylinder", trs({3, 3.5f, -5}, kAcross, {0.1f, 4, 0.1f}), Seen::Faded},
        SightCase{"upright_rod_beside", "cylinder", trs({3, 3.5f, -5}, {}, {0.1f, 4, 0.1f}), Seen::Clear},
        SightCase{"block_beyond_the_runner", "cube", trs({0, 1, 4}, {}, {2, 2, 2}), Seen::Clear},
        SightCase{"ground_under_the_runner", "plane", trs({0, 0, 0}, {}, {4, 1, 4}), Seen::Clear},
        SightCase{"block_before_the_eye", "cube", trs({2.5f, 6, -10}, {}, {1, 1, 1}), Seen::Partly},
        // Right before the lens it would be a slab across the view: it is not drawn at all.
        SightCase{"block_at_the_eye", "cube", trs({1.2f, 6, -10}, {}, {1, 1, 1}), Seen::Hidden}),
    CaseNames{});

// A low camera (2 m up, as on some levels) stands right over the floor and the track, which must stay
// solid, while a block as near the eye still fades.
TEST(SightLine, GroundUnderALowCameraStaysSolid) {
  const Vec3 eye{0, 2, -7}, chest{0, 1.1f, 0};
  const struct {
    const char* what;
    const char* shape;
    Mat4 model;
    bool solid;
  } cases[] = {{"floor", "cube", trs({0, -0.05f, 60}, {}, {240, 0.1f, 260}), true},
               {"track", "plane", trs({0, 0.0215f, -4}, {}, {1.04f, 1, 1.2f}), true},
               {"block", "cube", trs({0, 0.5f, -5}, {}, {1, 1, 1}), false}};
  for (const auto& c : cases) EXPECT_EQ(sight_alpha(c.shape, c.model, eye, chest, 0) == 1, c.solid) << c.what;
}

// In a scene, the obstacle between camera and runner is drawn see-through, and so is a band raised across
// the line; the runner, the road under it and what stands clear of the line are not.
TEST(SightLineScene, ObstaclesBetweenTheCameraAndThePlayerAreSeeThrough) {
  Engine engine;
  engine.load_scene_text(R"({"objects":[
    {"name":"camera","position":[0,6,-10],"components":[{"type":"Camera"}]},
    {"name":"runner","tag":"Player","components":[{"type":"MeshRenderer","shape":"figure"}]},
    {"name":"ball","position":[0,3.5,-5],"components":[{"type":"MeshRenderer","shape":"sphere"}]},
    {"name":"post","position":[4,1,0],"components":[{"type":"MeshRenderer","shape":"cube"}]},
    {"name":"road","position":[0,0.02,0],"components":[
      {"type":"StripRenderer","points":[[0,0,-20],[0,0,5],[20,0,30]],"width":10}]},
    {"name":"banner","position":[0,3.5,-5],"components":[
      {"type":"StripRenderer","points":[[-5,0,0],[5,0,0]],"width":0.5}]}
  ]})",
                         "sight");
  engine.step();
  const SceneView view = collect_scene(engine);
  int faded = 0, clear = 0;
  for (const DrawItem& item : view.items) {
    const bool blocker = (item.shape == "sphere" || item.shape == kStripShape) && item.model.at(1, 3) > 3;
    EXPECT_FLOAT_EQ(item.alpha, blocker ? kSightBlockerAlpha : 1) << item.shape;
    (item.alpha < 1 ? faded : clear) += 1;
  }
  EXPECT_EQ(faded, 2) << "the ball and the banner alone";
  EXPECT_GT(clear, 3) << "the runner's parts, the post and the road";
}

// The view is taken from the camera's shot where a behaviour framed one, and a figure right before that lens
// is not drawn over a corner of it; one further off is drawn whole.
TEST(SightLineScene, AFigureBeforeTheShotsLensIsNotDrawn) {
  Engine engine;
  engine.load_scene_text(R"({"objects":[
    {"name":"camera","position":[0,6,-10],"components":[{"type":"Camera"}]},
    {"name":"runner","tag":"Player","components":[{"type":"MeshRenderer","shape":"figure"}]},
    {"name":"fan","position":[20.6,0,0],"components":[{"type":"MeshRenderer","shape":"figure"}]}
  ]})",
                         "lens");
  engine.find("camera")->require_component<Camera>().shot = Camera::Shot{{20, 1.2f, 0}, {}};
  engine.step();
  const SceneView view = collect_scene(engine);
  EXPECT_EQ(view.camera.eye, (Vec3{20, 1.2f, 0}));
  int hidden = 0, whole = 0;
  for (const DrawItem& item : view.items) (item.model.at(0, 3) > 10 ? hidden : whole) += item.alpha == 0;
  EXPECT_GT(hidden, 5) << "the fan's parts";
  EXPECT_EQ(whole, 0) << "the runner's";
}

}  // namespace
}  // namespace ps::test

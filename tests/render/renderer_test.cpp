#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/builtins.h"
#include "engine/engine.h"
#include "engine/visuals.h"
#include "game/player_options.h"
#include "render/ad_overlay.h"
#include "render/camera_framing.h"
#include "render/png_file.h"
#include "render/renderer.h"
#include "render/scene_view.h"
#include "render/ui_renderer.h"
#include "tests/render/gl_scene_test.h"

namespace ps::test {
namespace {

const char* kScene = R"({"objects":[
  {"name":"camera","position":[0,5,-10],"rotation":[22,0,0],
   "components":[{"type":"Camera","background":[0.4,0.6,0.9]}]},
  {"name":"ground","scale":[3,1,3],"components":[{"type":"MeshRenderer","shape":"plane","colour":[0.3,0.7,0.3]}]},
  {"name":"box","position":[0,1,0],"scale":[2,2,2],
   "components":[{"type":"MeshRenderer","shape":"cube","colour":[0.9,0.1,0.1]}]},
  {"name":"panel","components":[{"type":"UiRect","anchor":[0.5,1],"offset":[0,-60],"size":[400,90],
     "colour":[0.1,0.2,0.8],"alpha":1}]},
  {"name":"title","components":[{"type":"UiRect","anchor":[0.5,1],"offset":[0,-60],"size":[400,90]},
     {"type":"TextLabel","text":"HELLO","font_size":60}]},
  {"name":"go","components":[{"type":"UiRect","anchor":[0.1,0.1],"size":[160,90]},
     {"type":"Image","colour":[0.95,0.8,0.1]},{"type":"Button"}]}
]})";

struct Rgb {
  int r, g, b;
  int luma() const { return (r * 3 + g * 6 + b) / 10; }
};

Rgb pixel(const Picture& p, float x, float y_from_bottom) {
  int px = std::clamp(static_cast<int>(x), 0, p.width - 1);
  int py = std::clamp(p.height - 1 - static_cast<int>(y_from_bottom), 0, p.height - 1);
  const auto* d = &p.rgba[static_cast<std::size_t>((py * p.width + px) * 4)];
  return {d[0], d[1], d[2]};
}

class RendererTest : public GlSceneTest {
 protected:
  void SetUp() override { start(kScene, "render-test"); }

  Picture frame(Viewport v = {}, const AdScreenState& ads = {}) {
    renderer->draw(engine, ads, v);
    return renderer->read_pixels(v);
  }
  // Where a world point lands on a viewport, from the scene's own camera.
  std::pair<float, float> on_screen(Vec3 p, Viewport v = {}) {
    CameraView cam = framed(collect_scene(engine).camera, v);
    const float aspect = static_cast<float>(v.width) / static_cast<float>(v.height);
    Mat4 vp =
        perspective(cam.fov, aspect, cam.near_plane, cam.far_plane) * view_matrix(cam.eye, cam.rotation);
    Vec3 ndc = vp.transform_point(p);
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(v.width),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(v.height)};
  }
};

TEST_F(RendererTest, DrawsTheSceneFromItsCameraWithSkyObjectsAndShadows) {
  Picture p = frame();
  write_png(::testing::TempDir() + "render_scene.png", p);
  Rgb sky = pixel(p, 640, 715);
  EXPECT_GT(sky.b, sky.r + 40) << "the top of the frame is sky";
  auto [bx, by] = on_screen({0, 1, 0});
  Rgb box = pixel(p, bx, by);
  EXPECT_GT(box.r, box.g + 60) << "the red box is in the middle";
  // The sun stands behind the viewer's left shoulder, so the box's shadow falls right and beyond it.
  auto [sx, sy] = on_screen({1.6f, 0, 0.8f});
  auto [lx, ly] = on_screen({-3.0f, 0, -1.0f});
  Rgb shade = pixel(p, sx, sy), lit = pixel(p, lx, ly);
  EXPECT_GT(lit.g, shade.g) << "ground in the shadow is darker";
  EXPECT_LT(shade.luma() * 100, lit.luma() * 85);
}

// The ground is drawn with the shadow compare only where a caster's shadow can fall: wherever the box
// stands, at any window shape, its shadow shows.
TEST_F(RendererTest, TheShadowFollowsItsCasterAcrossTheGround) {
  Transform& box = engine.find("box")->transform();
  for (Vec3 at : {Vec3{0, 1, 0}, Vec3{-7, 1, 5}, Vec3{6, 1, -3}, Vec3{9, 1, 9}})
    for (Viewport v : {Viewport{1280, 720}, Viewport{640, 600}}) {
      box.set_position(at);
      frame(v);  // the first frame after a move clears where the box was
      Picture p = frame(v);
      auto [sx, sy] = on_screen(at + Vec3{1.6f, -1, 0.8f}, v);
      auto [lx, ly] = on_screen(at + Vec3{-3.0f, -1, -1.0f}, v);
      EXPECT_LT(pixel(p, sx, sy).luma() * 100, pixel(p, lx, ly).luma() * 85)
          << "box at " << at.x << ", " << at.z << " on " << v.width << "x" << v.height;
    }
}

// A band lying as the ground (a track) takes shadows the same way, on either side of its corner.
TEST_F(RendererTest, AShadowFallsOnABandLyingAsTheGround) {
  GameObject& ground = *engine.find("ground");
  ground.get_component<MeshRenderer>()->set_enabled(false);
  auto& band = ground.add_component<StripRenderer>();
  band.points = {{0, 0, -5}, {0, 0, 2}, {3, 0, 5}};  // in the ground's space, 3 times larger in the world
  band.width = 8;
  band.colour = {0.3f, 0.7f, 0.3f};
  Transform& box = engine.find("box")->transform();
  for (Vec3 at : {Vec3{0, 1, 0}, Vec3{-7, 1, 5}, Vec3{9, 1, 12}}) {
    box.set_position(at);
    frame();
    Picture p = frame();
    auto [sx, sy] = on_screen(at + Vec3{1.6f, -1, 0.8f});
    auto [lx, ly] = on_screen(at + Vec3{-3.0f, -1, -1.0f});
    EXPECT_LT(pixel(p, sx, sy).luma() * 100, pixel(p, lx, ly).luma() * 85)
        << "box at " << at.x << ", " << at.z;
  }
}

// Pieces of the ground hidden under another are left out where it covers them: a road lying just above
// the ground shows on it, and the ground beside it, seen from above or from level with the road.
TEST_F(RendererTest, ARoadOnTheGroundShowsOverItAndTheGroundBesideIt) {
  GameObject& road = engine.create_object("road");
  road.transform().set_position({0, 0.02f, 0});
  auto& band = road.add_component<StripRenderer>();
  band.points = {{0, 0, -30}, {0, 0, 30}};
  band.width = 3;
  band.colour = {0.5f, 0.5f, 0.5f};
  Transform& camera = engine.find("camera")->transform();
  for (float height : {5.0f, 0.3f}) {
    camera.set_position({0, height, -10});
    Picture p = frame();
    auto [rx, ry] = on_screen({0, 0, -4});
    auto [gx, gy] = on_screen({4, 0, -4});
    const Rgb on_road = pixel(p, rx, ry), beside = pixel(p, gx, gy);
    EXPECT_LT(std::abs(on_road.r - on_road.g), 20) << "grey road from " << height << " m";
    EXPECT_GT(beside.g, beside.r + 40) << "green ground from " << height << " m";
  }
}

TEST_F(RendererTest, AShadowLeavesWithItsCaster) {
  // Elsewhere in the shadow map, and out of it and out of sight.
  for (Vec3 to : {Vec3{-4, 1, 3}, Vec3{0, 1, 200}}) {
    Transform& box = engine.find("box")->transform();
    box.set_position({0, 1, 0});
    frame();
    box.set_position(to);
    auto [sx, sy] = on_screen({1.6f, 0, 0.8f});
    auto [lx, ly] = on_screen({-3.0f, 0, -1.0f});
    for (int i = 0; i < 2; ++i) {
      Picture p = frame();
      EXPECT_GE(pixel(p, sx, sy).luma() * 100, pixel(p, lx, ly).luma() * 90)
          << "the ground where the box stood is lit again, frame " << i << " after it moved to z " << to.z;
    }
  }
}

// The colour is not cleared between frames: the ground and the sky between them paint every pixel, from
// any view, however the ground's edges cross the window.
TEST_F(RendererTest, NoPixelOfAnEarlierFrameShowsThrough) {
  Transform& camera = engine.find("camera")->transform();
  for (Vec3 angles : {Vec3{22, 0, 0}, Vec3{5, 30, 0}, Vec3{60, 0, 0}, Vec3{15, -20, 25}, Vec3{-30, 0, 0}})
    for (Viewport v : {Viewport{1280, 720}, Viewport{640, 600}}) {
      camera.set_euler_angles(angles);
      glViewport(0, 0, v.width, v.height);
      glClearColor(1, 0, 1, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      Picture p = frame(v);
      int stale = 0;
      for (std::size_t i = 0; i < p.rgba.size(); i += 4)
        stale += p.rgba[i] == 255 && p.rgba[i + 1] == 0 && p.rgba[i + 2] == 255;
      EXPECT_EQ(stale, 0) << "camera at " << angles.x << ", " << angles.y << ", " << angles.z << " on "
                          << v.width << "x" << v.height;
    }
}

TEST_F(RendererTest, UiKeepsItsAnchorsAtAnyWindowSizeAndDrawsText) {
  for (Viewport v : {Viewport{1280, 720}, Viewport{640, 600}, Viewport{1000, 400}}) {
    Picture p = frame(v);
    float s = ui_scale(v);
    float top = static_cast<float>(v.height) - 60 * s;
    Rgb panel = pixel(p, static_cast<float>(v.width) / 2 - 180 * s, top);
    EXPECT_GT(panel.b, panel.r + 80) << "panel at the top centre on " << v.width << "x" << v.height;
    int white = 0;
    for (float x = -150; x <= 150; x += 2)
      for (float y = -30; y <= 30; y += 2) {
        Rgb c = pixel(p, static_cast<float>(v.width) / 2 + x * s, top + y * s);
        if (c.r > 200 && c.g > 200 && c.b > 200) ++white;
      }
    EXPECT_GT(white, 20) << "the label's letters show on " << v.width << "x" << v.height;
  }
}

// A label kept to one side of its rectangle is drawn against that side, however wide the rectangle.
TEST_F(RendererTest, LabelsSitAgainstTheSideTheyAreAlignedTo) {
  auto& label = *engine.find("title")->get_component<TextLabel>();
  // The title's rectangle spans x 448..832 at y 648 on 1280x720; "HELLO" is about half as wide.
  auto letters = [&](float from, float to) {
    Picture p = frame();
    int white = 0;
    for (float x = from; x < to; x += 2)
      for (float y = 630; y <= 666; y += 2) {
        Rgb c = pixel(p, x, y);
        white += c.r > 200 && c.g > 200 && c.b > 200;
      }
    return white;
  };
  struct Case {
    const char* align;
    bool at_left, at_right;
  } cases[] = {{"left", true, false}, {"right", false, true}, {"", false, false}};
  for (const Case& c : cases) {
    label.align = c.align;
    EXPECT_EQ(letters(448, 520) > 20, c.at_left) << "align \"" << c.align << "\"";
    EXPECT_EQ(letters(760, 832) > 20, c.at_right) << "align \"" << c.align << "\"";
  }
}

// The player's larger text draws a label larger, still inside its rectangle.
TEST_F(RendererTest, LargerTextDrawsLabelsLarger) {
  engine.find("title")->get_component<TextLabel>()->font_size = 30;
  // The width of the letters across the title's rectangle (x 448..832, y 603..693 on 1280x720).
  auto letters_width = [&](bool larger) {
    PlayerOptions o;
    o.larger_text = larger;
    renderer->set_options(o);
    Picture p = frame();
    float left = 1e9f, right = -1;
    for (float x = 440; x < 840; x += 1)
      for (float y = 600; y <= 696; y += 2) {
        Rgb c = pixel(p, x, y);
        if (c.r > 200 && c.g > 200 && c.b > 200) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    return right - left;
  };
  const float normal = letters_width(false), larger = letters_width(true);
  ASSERT_GT(normal, 40) << "the label shows";
  EXPECT_NEAR(larger / normal, kLargerTextScale, 0.1f);
  EXPECT_LE(larger, 400);
}

TEST_F(RendererTest, PressedAndDisabledButtonsLookDifferent) {
  auto* go = engine.find("go")->get_component<Button>();
  auto centre = [&] {
    Picture p = frame();
    return pixel(p, 128, 72 + 10);
  };
  Rgb normal = centre();
  go->pointer_down();
  Rgb pressed = centre();
  go->pointer_up();
  go->interactable = false;
  Rgb disabled = centre();
  EXPECT_GT(normal.r, 180);
  EXPECT_LT(pressed.luma() + 20, normal.luma()) << "a pressed button is darker";
  auto saturation = [](Rgb c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); };
  EXPECT_LT(saturation(disabled) * 2, saturation(normal)) << "a disabled button is greyed";
}

TEST_F(RendererTest, AdsCoverTheirPlaceAndFullScreenAdsCoverEverything) {
  AdScreenState ads;
  ads.banners.push_back({"banner-unit", kAdSizeBanner, AdPosition::Bottom});
  Picture p = frame({}, ads);
  ScreenRect r = banner_rect(ads.banners[0], {});
  Rgb banner = pixel(p, r.x + 8, r.y + 4);
  EXPECT_GT(banner.luma(), 200) << "the banner sits at the bottom centre";

  ads.full_screen.push_back({"primary", "interstitial", "inter-unit"});
  p = frame({}, ads);
  write_png(::testing::TempDir() + "render_ad.png", p);
  Rgb corner = pixel(p, 5, 5);
  EXPECT_LT(corner.luma(), 40) << "the interstitial hides the game";
  ScreenRect close = ad_close_rect({});
  EXPECT_GT(pixel(p, close.x + 4, close.y + close.h / 2).luma(), 180) << "the close control shows";
}

// Multisampled, the slanting far edge of the ground steps from ground to sky through blends instead of in
// one jump, and shadow edges are filtered wider.
TEST_F(RendererTest, MultisamplingSoftensTheSceneEdges) {
  Renderer smooth(std::filesystem::path(PS_SOURCE_DIR) / "content" / kFontFile, nullptr, 4);
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  if (most < 4) GTEST_SKIP() << "the driver offers " << most << " samples";
  // The largest colour step between neighbours down each column left of the box, where the ground's far
  // edge climbs towards the left, summed over the columns.
  auto steepest = [&](const Picture& p) {
    int sum = 0;
    for (float x = 20; x <= 240; x += 10) {
      int most_step = 0;
      for (float y = 300; y < 560; ++y) {
        Rgb a = pixel(p, x, y), b = pixel(p, x, y + 1);
        most_step = std::max(most_step, std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b));
      }
      sum += most_step;
    }
    return sum;
  };
  const int plain = steepest(frame());
  smooth.draw(engine, {}, {});
  const Picture soft = smooth.read_pixels({});
  write_png(::testing::TempDir() + "render_multisampled.png", soft);
  auto [bx, by] = on_screen({0, 1, 0});
  EXPECT_GT(pixel(soft, bx, by).r, pixel(soft, bx, by).g + 60)
      << "the scene is drawn, the red box in the middle";
  EXPECT_LT(steepest(soft) * 10, plain * 7) << "edges: " << steepest(soft) << " against " << plain;
  // The box's shadow, right of it on the ground: its edge, filtered without multisampling too, fades over
  // more pixels still.
  auto shadow_edge = [&](const Picture& p) {
    int sum = 0;
    for (float y = 295; y <= 355; y += 6) {
      int most_step = 0;
      for (float x = 690; x < 800; ++x) {
        Rgb a = pixel(p, x, y), b = pixel(p, x + 1, y);
        most_step = std::max(most_step, std::abs(a.luma() - b.luma()));
      }
      sum += most_step;
    }
    return sum;
  };
  EXPECT_LT(shadow_edge(soft), shadow_edge(frame()))
      << "shadow edge: " << shadow_edge(soft) << " against " << shadow_edge(frame());
}

}  // namespace
}  // namespace ps::test

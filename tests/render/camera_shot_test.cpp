// The race camera's shot, as the renderer draws it, over whole races played by the bot: its eye never inside
// what the renderer draws (an obstacle, a prop, a runner), the next obstacle ahead in frame, and a swing
// round the runner at the finish; the follow camera's own placement beside it, which does none of this.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/bot/autoplay.h"
#include "app/runtime/runtime.h"
#include "engine/builtins.h"
#include "engine/visuals.h"
#include "game/runner_state.h"
#include "race/hazard_ahead.h"
#include "render/camera_framing.h"
#include "render/scene_view.h"
#include "tests/support/case_names.h"

namespace ps::test {
namespace {

constexpr Viewport kWide{1280, 720}, kTall{720, 1280};
// An obstacle this far ahead or more is in frame when the shot keeps it; nearer, it may pass out of the
// sides as the runner reaches it.
constexpr float kFramedFrom = 8, kFramedTo = 25;

// True when `p` lies within `margin` of the box round the drawn item or in it.
bool holds(const DrawItem& item, Vec3 p, float margin) {
  const Vec3 half = shape_half_size(item.shape);
  const float halves[3] = {half.x, half.y, half.z};
  const Vec3 d = p - Vec3{item.model.at(0, 3), item.model.at(1, 3), item.model.at(2, 3)};
  for (int c = 0; c < 3; ++c) {
    const Vec3 column{item.model.at(0, c), item.model.at(1, c), item.model.at(2, c)};
    const float len = length(column);
    if (len == 0 || std::fabs(dot(d, column / len)) >= halves[c] * len + margin) return false;
  }
  return true;
}

bool in_frame(const CameraView& camera, Viewport v, Vec3 p) {
  const CameraView c = framed(camera, v);
  const Vec3 local = rotate(conjugate(c.rotation), p - c.eye);
  if (local.z <= c.near_plane) return false;
  const float up = std::tan(c.fov * kDegToRad / 2);
  const float across = up * static_cast<float>(v.width) / static_cast<float>(v.height);
  return std::fabs(local.x / local.z) < across && std::fabs(local.y / local.z) < up;
}

// The drawn item the eye stands in, if any: particles (lit by their glow) and the flat track are passed
// through, as nothing of them can fill the view.
std::string held_by(const SceneView& view, Vec3 eye) {
  for (const DrawItem& item : view.items)
    if (item.shape != kStripShape && item.emissive == 0 && holds(item, eye, view.camera.near_plane))
      return item.shape;
  return {};
}

struct Film {
  int frames = 0;
  std::vector<std::string> shot_inside;  // "frame N: shape" for every frame the shot's eye was in something
  int follow_inside = 0;                 // frames the follow camera's own placement was
  int hazard_frames = 0, shot_framed = 0, follow_framed = 0;
  int crossed = -1;    // the frame the runner reached the line
  float swung = 0;     // degrees the shot turned round the runner over the finish shot
  int runner_out = 0;  // frames of the finish shot with the runner's chest out of frame
};

float bearing(Vec3 from, Vec3 to) {
  return std::atan2(to.x - from.x, to.z - from.z) * kRadToDeg;
}

Film film(int level) {
  RuntimeOptions ro;
  ro.content_dir = std::string(PS_SOURCE_DIR) + "/content";
  Runtime rt(ro);
  Autoplay bot(rt);
  bot.set_enabled(true);
  rt.boot_into_race(level);
  Engine& e = rt.engine();
  rt.pointer(e.find("tap")->require_component<Button>(), PointerPhase::Down);
  rt.step();
  rt.pointer(e.find("tap")->require_component<Button>(), PointerPhase::Up);
  GameObject& runner = *e.find_with_tag("Player");
  const GameObject& camera = *e.find("camera");
  HazardAhead hazards;
  bool hazards_ready = false;
  Film f;
  float last_bearing = 0;
  int after = -1;
  for (int frame = 0; frame < 60 * 90 && after != 0; ++frame, after -= after > 0) {
    rt.step();
    const SceneView view = collect_scene(e);
    const Vec3 feet = runner.transform().position();
    ++f.frames;
    if (std::string what = held_by(view, view.camera.eye); !what.empty())
      f.shot_inside.push_back("frame " + std::to_string(frame) + ": " + what);
    if (!held_by(view, camera.transform().position()).empty()) ++f.follow_inside;
    CameraView follow = view.camera;
    follow.eye = camera.transform().position();
    follow.rotation = camera.transform().rotation();
    if (!hazards_ready) hazards_ready = hazards.gather(e, runner);
    if (auto h = hazards_ready && f.crossed < 0 ? hazards.next(runner) : std::nullopt;
        h && length(*h - feet) >= kFramedFrom && length(*h - feet) <= kFramedTo) {
      ++f.hazard_frames;
      f.shot_framed += in_frame(view.camera, kWide, *h) && in_frame(view.camera, kTall, *h);
      f.follow_framed += in_frame(follow, kWide, *h) && in_frame(follow, kTall, *h);
    }
    const float b = bearing(feet, view.camera.eye);
    if (f.crossed < 0 && runner_state(runner.require_component<Animator>()) == RunnerState::Celebrating) {
      f.crossed = frame;
      after = 60 * 3;
    } else if (f.crossed >= 0) {
      float step = b - last_bearing;
      step -= 360 * std::round(step / 360);
      f.swung += step;
      const Vec3 chest = feet + Vec3{0, 1.1f, 0};
      f.runner_out += !in_frame(view.camera, kWide, chest) || !in_frame(view.camera, kTall, chest);
    }
    last_bearing = b;
    if (after < 0 && (e.find("failpanel")->active_self() || e.find("winpanel")->active_self())) after = 60;
  }
  return f;
}

// A level by its index, named as the player knows it.
struct Level {
  int index;
};
std::string case_label(const Level& l) {
  return "level " + std::to_string(l.index + 1);
}
void PrintTo(const Level& l, std::ostream* os) {
  *os << case_label(l);
}

// Each level's race is played once for all the tests that look at it.
const Film& filmed(int level) {
  static std::map<int, Film> films;
  auto it = films.find(level);
  if (it == films.end()) it = films.emplace(level, film(level)).first;
  return it->second;
}

std::string first_few(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < std::min<std::size_t>(lines.size(), 5); ++i) out += lines[i] + "; ";
  return out;
}

// Straight and bending tracks, the camera that turns with the runner (from level 21) and the two that ride
// low, early and late levels.
class CameraShot : public ::testing::TestWithParam<Level> {};

TEST_P(CameraShot, NeverStandsInWhatItFilmsAndKeepsTheNextObstacleInFrame) {
  const Film& f = filmed(GetParam().index);
  ASSERT_GT(f.frames, 600);
  EXPECT_TRUE(f.shot_inside.empty()) << f.shot_inside.size() << " frames, " << first_few(f.shot_inside);
  ASSERT_GT(f.hazard_frames, 60);
  EXPECT_GE(f.shot_framed, f.follow_framed);
  EXPECT_GE(static_cast<float>(f.shot_framed) / static_cast<float>(f.hazard_frames), 0.97f)
      << f.shot_framed << " of " << f.hazard_frames << " (the follow camera alone: " << f.follow_framed
      << ")";
}

TEST_P(CameraShot, SwingsRoundTheRunnerAtTheFinishWithTheRunnerInFrame) {
  const Film& f = filmed(GetParam().index);
  if (f.crossed < 0) GTEST_SKIP() << "the bot did not win this level";
  EXPECT_GE(std::fabs(f.swung), 150.0f);
  EXPECT_EQ(f.runner_out, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, CameraShot,
                         ::testing::Values(Level{0}, Level{4}, Level{12}, Level{20}, Level{21}, Level{22},
                                           Level{35}, Level{47}),
                         CaseNames{});

// The shot is needed: in the same races of the first and the 36th level the follow camera's own placement
// stands in something it films for some frames.
TEST(CameraShotNeed, TheFollowCameraAloneStandsInWhatItFilms) {
  for (int level : {0, 35}) EXPECT_GT(filmed(level).follow_inside, 0) << level;
}

}  // namespace
}  // namespace ps::test

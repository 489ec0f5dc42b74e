/*
 * Checks the race scene as data and as geometry over levels 0 to 50: which objects the components
 * refer to, what each level contains, and whether paths, obstacles, pickups, track and panels fit
 * together in space. The fixture loads the scene once per test, and its helpers find objects by
 * path or tag. The geometric tests sample points along a path or around a pickup, stand a runner's
 * capsule there and test it against the obstacles' forecast shapes over time. One derived fixture
 * loads the generator's output instead, so the same helpers judge a scene that has not been
 * committed yet.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <span>

#include "decor/forecast.h"
#include "decor/motion.h"
#include "engine/animator.h"
#include "engine/collider.h"
#include "engine/curve.h"
#include "engine/path.h"
#include "engine/visuals.h"
#include "game/menu_statics.h"
#include "race/game_manager.h"
#include "race/level_catalogue.h"
#include "race/path_input_demo.h"
#include "race/smooth_follow.h"
#include "racers/oppocontrol.h"
#include "racers/particles.h"
#include "racers/playercontrol.h"
#include "tests/content/content_fixture.h"
#include "tools/scene_gen/scenes.h"
#include "tools/scene_gen/themes.h"

namespace ps::test {
namespace {

// Multiplied by a follower's speed, this gives the stretch of path to keep clear, so a faster
// runner gets a longer one.
constexpr float kRunUpSeconds = 3;

class RaceScene : public ContentScene {
 protected:
  void SetUp() override {
    ContentScene::SetUp();
    engine.load_scene_now(2);
  }
  GameManager& gm() { return component<GameManager>("race"); }
  std::string level(int i) { return "lvl_" + std::to_string(i); }
  // The objects under a level that carry one of the opponent tags, in scene order.
  std::vector<GameObject*> opponents_in(int i) {
    std::vector<GameObject*> out;
    // Only direct children count, and the tag must be the prefix plus one character: "oppoch1" has
    // 7 and passes, while the crown tag "oppoch1crown" has 12 and does not.
    for (GameObject* c : object(level(i)).children())
      if (c->tag().rfind("oppoch", 0) == 0 && c->tag().size() == 7) out.push_back(c);
    return out;
  }
  bool inside_finish(Vec3 p) {
    // A sphere of 1 cm stands in for a point, so the shape overlap test answers whether the point
    // lies in the trigger.
    WorldShape dot{ShapeKind::Sphere, p, {}, {}, 0.01f, 0};
    return overlaps(dot, component<Collider>("finish").world_shape());
  }
  // Every object below `root`, depth first.
  static std::vector<GameObject*> under(GameObject& root) {
    // The result starts with the root itself. The work list is a stack, so the last child is
    // visited first; callers may count or filter the result but not rely on scene order.
    std::vector<GameObject*> out, todo{&root};
    while (!todo.empty()) {
      GameObject* o = todo.back();
      todo.pop_back();
      out.push_back(o);
      for (GameObject* c : o->children()) todo.push_back(c);
    }
    return out;
  }
  static WorldShape runner_at(Vec3 feet) {
    // The centre is 0.9 above the feet; a half length of 0.5 plus a radius of 0.4 reaches from the
    // ground up to 1.8, the height of the figure.
    return {ShapeKind::Capsule, feet + Vec3{0, 0.9f, 0}, {}, {}, 0.4f, 0.5f};
  }
};

TEST_F(RaceScene, ControllerHoldsEveryLevelItsPathRunnersPanelsAndEnvironment) {
  GameManager& g = gm();
  // The sizes are asserted before the loops index the lists: 51 entries for levels 0 to 50.
  ASSERT_EQ(g.levels.size(), 51u);
  ASSERT_EQ(g.carwp.size(), 51u);
  for (int i = 0; i <= 50; ++i) {
    // Addresses are compared, not names or contents, so a reference bound to a similar object of
    // another level is caught.
    EXPECT_EQ(&g.levels[i].get(), &object(level(i)));
    EXPECT_EQ(&g.carwp[i].get(), &object("path_" + std::to_string(i)));
    EXPECT_NE(g.carwp[i]->get_component<WaypointPath>(), nullptr);
  }
  ASSERT_EQ(g.cars.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(&g.cars[i].get(), &object("runner_" + std::to_string(i)));
  EXPECT_EQ(&g.pausepanel.get(), &object("pausepanel"));
  EXPECT_EQ(&g.failpanel.get(), &object("failpanel"));
  EXPECT_EQ(&g.tap.get(), &object("tap"));
  EXPECT_EQ(&g.start.get(), &object("start"));
  EXPECT_EQ(&g.lvl_numbar.get(), &component<TextLabel>("lvl_numbar"));
  EXPECT_EQ(&g.levelnext.get(), &component<TextLabel>("levelnext"));
  // The five sets are separate fields of the controller, so tables of pointers let one loop match
  // field n with the object numbered n.
  const ObjRef* floors[] = {&g.floor1, &g.floor2, &g.floor3, &g.floor4, &g.floor5};
  const ObjRef* builds[] = {&g.build1, &g.build2, &g.build3, &g.build4, &g.build5};
  for (int s = 0; s < 5; ++s) {
    EXPECT_EQ(&floors[s]->get(), &object("floor" + std::to_string(s + 1)));
    EXPECT_EQ(&builds[s]->get(), &object("build" + std::to_string(s + 1)));
  }
  auto& cam = component<SmoothFollow>("camera");
  ASSERT_EQ(cam.cars.size(), 4u);
  // The camera keeps its own list of runners, which must follow the order of the controller's for
  // one index to mean the same runner in both.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(&cam.cars[i].get(), &g.cars[i].get());
}

TEST_F(RaceScene, RaceControlsCallTheControllersOperations) {
  // The whole list is compared, so an extra, missing or reordered call fails as well.
  EXPECT_EQ(clicks("tap"), (std::vector<std::string>{"GameManager.startplay", "AudioSource.play"}));
  auto& hold = component<Button>("hold");
  // The hold control works on press and release: speeding up must be paired with slowing down, or
  // a runner would not stop when let go.
  EXPECT_EQ(calls(hold.on_down), std::vector<std::string>{"GameManager.speedupCar"});
  EXPECT_EQ(calls(hold.on_up), std::vector<std::string>{"GameManager.speedDownCar"});
  EXPECT_EQ(clicks("pause"), (std::vector<std::string>{"GameManager.pause", "AudioSource.play"}));
  const std::pair<const char*, const char*> panel_buttons[] = {
      {"pausepanel/resume", "resume"},  {"pausepanel/restart", "restart"}, {"pausepanel/home", "home"},
      {"winpanel/next", "next"},        {"winpanel/restart", "restart"},   {"winpanel/home", "home"},
      {"failpanel/restart", "restart"}, {"failpanel/home", "home"}};
  for (auto [path, op] : panel_buttons)
    EXPECT_EQ(clicks(path), (std::vector<std::string>{std::string("GameManager.") + op, "AudioSource.play"}))
        << path;
  for (const char* p : {"pausepanel", "winpanel", "failpanel", "start"})
    EXPECT_FALSE(object(p).active_self()) << p;
  EXPECT_TRUE(object("tap").active_self());
}

TEST_F(RaceScene, RunnersCarryWhatTheRaceNeedsAndDearerOnesRunFaster) {
  // Starting from 0 makes the first runner's multiplier prove positive; after that each must be
  // strictly greater than the one before, so equal speeds fail.
  float previous = 0;
  for (int i = 0; i < 4; ++i) {
    const std::string name = "runner_" + std::to_string(i);
    GameObject& r = object(name);
    EXPECT_EQ(r.tag(), "Player");
    auto& demo = r.require_component<PathInputDemo>();
    EXPECT_FALSE(demo.enabled()) << name;
    EXPECT_GT(demo.speedMultiplier, previous) << name;
    previous = demo.speedMultiplier;
    EXPECT_NE(r.get_component<PathFollower>(), nullptr);
    // This shows only that the parameter is declared on the animator, whatever its value.
    EXPECT_TRUE(r.require_component<Animator>().params.count("kaka"));
    EXPECT_TRUE(r.require_component<Collider>().trigger);
    auto& pc = r.require_component<playercontrol>();
    EXPECT_EQ(&pc.winpanel.get(), &object("winpanel"));
    EXPECT_FALSE(pc.emojis.empty());
    for (auto& e : pc.emojis) EXPECT_FALSE(e->active_self());
    EXPECT_EQ(pc.playercrown->tag(), "crownplayer");
    EXPECT_TRUE(pc.audi15->require_component<Animator>().params.count("audi"));
    EXPECT_EQ(pc.victory9.object().get().parent(), &object("finish_arena"));
  }
}

TEST_F(RaceScene, EveryLevelHasItsCatalogueOpponentsWithTheirOwnPaths) {
  for (int i = 0; i <= 50; ++i) {
    auto opponents = opponents_in(i);
    int k = levels::opponent_count(i);
    // Asserted rather than expected, because the loop below indexes the list up to the catalogue's
    // count.
    ASSERT_EQ(static_cast<int>(opponents.size()), k) << level(i);
    // A set of path addresses drops duplicates, so its size equals the opponent count only if no
    // two opponents of the level share a path.
    std::set<const WaypointPath*> paths;
    for (int j = 0; j < k; ++j) {
      GameObject& o = *opponents[j];
      EXPECT_EQ(o.tag(), "oppoch" + std::to_string(j + 1)) << level(i);
      auto& follower = o.require_component<PathFollower>();
      EXPECT_TRUE(follower.start_on_enable);
      EXPECT_GT(follower.speed, 0);
      // The path must be a child of the same level as its runner, so that the two are switched on
      // and off together.
      EXPECT_EQ(follower.path.object()->parent(), &object(level(i)));
      paths.insert(&follower.path.get());
      EXPECT_TRUE(o.require_component<Animator>().params.count("kaka"));
      EXPECT_EQ(&o.require_component<oppocontrol>().failpanel.get(), &object("failpanel"));
      // Every opponent's marker carries this same tag, whatever its own number; only the runner's
      // tag counts up.
      EXPECT_EQ(o.require_component<oppocontrol>().Opponent->tag(), "oppoch1crown");
    }
    EXPECT_EQ(static_cast<int>(paths.size()), k) << level(i);
  }
}

TEST_F(RaceScene, EveryLevelPathAndOpponentPathEndsInsideTheOneFinishTrigger) {
  EXPECT_EQ(object("finish").tag(), "Finish");
  EXPECT_TRUE(component<Collider>("finish").trigger);
  for (int i = 0; i <= 50; ++i) {
    auto pts = object("path_" + std::to_string(i)).require_component<WaypointPath>().world_points();
    ASSERT_GE(pts.size(), 2u);
    EXPECT_TRUE(inside_finish(pts.back())) << "path_" << i;
    // The start must lie outside, or a runner would already be in the finish before moving.
    EXPECT_FALSE(inside_finish(pts.front())) << "path_" << i;
    for (GameObject* o : opponents_in(i))
      EXPECT_TRUE(inside_finish(o->require_component<PathFollower>().path->world_points().back()))
          << o->path();
  }
}

TEST_F(RaceScene, EveryLevelHasMovingObstaclesCrownsACheckpointAndACoin) {
  for (int i = 0; i <= 50; ++i) {
    int obstacles = 0, crowns = 0, checkpoints = 0, pickups = 0;
    for (GameObject* o : under(object(level(i)))) {
      if (o->tag() == "opponentcar") {
        ++obstacles;
        bool moves = false;
        // The motion may sit on the obstacle or on any ancestor that carries it, so the search
        // climbs to the root. The cast accepts every class derived from Motion.
        for (GameObject* up = o; up; up = up->parent())
          for (auto& c : up->components()) moves = moves || dynamic_cast<Motion*>(c.get());
        EXPECT_TRUE(moves) << o->path();
        EXPECT_NE(o->get_component<Collider>(), nullptr) << o->path();
      }
      crowns += o->tag() == "crown";
      checkpoints += o->get_component("checkpoint") != nullptr;
      if (auto* p = o->get_component<particles>()) {
        ++pickups;
        EXPECT_NE(p->cash.object()->get_component<AudioSource>(), nullptr) << o->path();
      }
    }
    EXPECT_GE(obstacles, 2) << level(i);
    EXPECT_GE(crowns, 1) << level(i);
    EXPECT_EQ(checkpoints, 1) << level(i);
    EXPECT_EQ(pickups, 1) << level(i);
  }
}

// A race never opens with a knock-down: over a whole cycle, no obstacle touches a runner anywhere on the
// first 3 seconds of any path's timeline.
TEST_F(RaceScene, NoObstacleReachesAnyPathInItsFirstThreeSeconds) {
  const float player_speed = object("runner_0").require_component<PathFollower>().speed;
  for (int i = 0; i <= 50; ++i) {
    GameObject& lvl = object(level(i));
    // A level is switched on for its own probes and off again at the end of its turn, so levels
    // are examined one at a time.
    lvl.set_active(true);
    struct Line {
      std::vector<Vec3> points;
      float run_up;
    };
    std::vector<Line> lines{
        {object("path_" + std::to_string(i)).require_component<WaypointPath>().world_points(),
         kRunUpSeconds * player_speed}};
    // Opponents are checked on their own paths at their own speeds, since an obstacle could knock
    // them down too.
    for (GameObject* o : opponents_in(i)) {
      auto& f = o->require_component<PathFollower>();
      lines.push_back({f.path->world_points(), kRunUpSeconds * f.speed});
    }
    std::vector<const Collider*> obstacles;
    for (GameObject* o : under(lvl))
      if (o->tag() == "opponentcar") obstacles.push_back(&o->require_component<Collider>());
    for (const Line& line : lines) {
      Curve curve;
      curve.build(line.points);
      // Each metre of the run-up is tried against every moment of the cycle, not just the moment a
      // runner would get there. The result therefore holds whatever phase an obstacle is in when
      // the race starts.
      for (float d = 0; d <= line.run_up; d += 1.0f) {
        WorldShape runner = runner_at(curve.point_at(d));
        for (const Collider* c : obstacles) {
          // Nothing on a prop swings further than this from where it rests.
          if (length(c->world_shape().center - runner.center) > 10) continue;
          // Steps of 0.1 s up to 8 s give about 80 poses per obstacle and place. An obstacle with
          // a longer cycle would need a higher limit here.
          for (float t = 0; t < 8; t += 0.1f)
            ASSERT_FALSE(overlaps(forecast_shape(*c, t), runner))
                << c->game_object().path() << " reaches " << d << " m into a path of " << level(i) << " at "
                << t << " s";
        }
      }
    }
    lvl.set_active(false);
  }
}

// Straight from the generator (the committed scene equals its output), so a change to it is judged before
// the content is regenerated.
class GeneratedRaceScene : public RaceScene {
 protected:
  void SetUp() override {
    // This calls the base fixture and skips RaceScene's own SetUp, which would load the committed
    // scene first.
    ContentScene::SetUp();
    engine.load_scene_text(gen::race_scene(), "race.json");
  }
};

// Taking a pickup never costs a knock-down: a runner anywhere from 1.25 m before a crown, the checkpoint or
// the coin to 1.25 m past it is clear of every obstacle's moving part all through its cycle; in any lane for
// a crown, which reaches across the track, in the player's for the others.
TEST_F(GeneratedRaceScene, PickupsLieClearOfEveryObstaclesReachByAMargin) {
  constexpr float kMargin = 1.25f;
  // The player's lane must stay first: pickups other than crowns are tested with a span of just
  // that one entry.
  constexpr float kLanes[] = {0, -2.8f, 2.8f, -5.4f};
  for (int i = 0; i <= 50; ++i) {
    GameObject& lvl = object(level(i));
    lvl.set_active(true);
    std::vector<const Collider*> obstacles;
    std::vector<GameObject*> pickups;
    for (GameObject* o : under(lvl)) {
      if (o->tag() == "opponentcar") obstacles.push_back(&o->require_component<Collider>());
      if (o->tag() == "crown" || o->get_component("checkpoint") || o->get_component<particles>())
        pickups.push_back(o);
    }
    ASSERT_GE(pickups.size(), 4u) << level(i) << ": two crowns, the checkpoint and the coin";
    for (GameObject* pickup : pickups) {
      const Transform& t = pickup->transform();
      // The height is dropped so that the runner stands on the ground below the pickup, however
      // high the pickup hangs.
      const Vec3 ground{t.position().x, 0, t.position().z};
      // Steps of 0.3125 m from -1.25 to 1.25 give nine places; the extra 0.01 leaves room for
      // rounding, so the last one is not lost.
      for (float along = -kMargin; along <= kMargin + 0.01f; along += kMargin / 4)
        for (float lane : pickup->tag() == "crown" ? std::span<const float>(kLanes) : std::span(kLanes, 1)) {
          WorldShape runner = runner_at(ground + t.forward() * along + t.right() * lane);
          for (const Collider* c : obstacles) {
            if (length(c->world_shape().center - runner.center) > 12) continue;
            for (float s = 0; s < 8; s += 0.1f)
              ASSERT_FALSE(overlaps(forecast_shape(*c, s), runner))
                  << c->game_object().path() << " reaches a runner " << along << " m from " << pickup->path()
                  << " in the lane " << lane << " m to the side, at " << s << " s";
          }
        }
    }
    lvl.set_active(false);
  }
}

// The track is one surface under every lane, from behind the camera at the start: no notch in a bend, no
// end of it in view.
TEST_F(RaceScene, TrackCoversEveryLaneAndItsEdgesAllAlongEveryLevel) {
  // Three metres more than the camera's distance, so the track is also checked some way behind the
  // camera.
  const float behind = component<SmoothFollow>("camera").distance + 3;
  for (int i = 0; i <= 50; ++i) {
    // The band: every point within half its width of its line, which turns round at each corner.
    const GameObject& track = object(level(i) + "/track");
    const auto& band = track.require_component<StripRenderer>();
    std::vector<Vec3> line;
    for (Vec3 p : band.points) line.push_back(track.transform().transform_point(p));
    auto on_band = [&](Vec3 p) {
      for (std::size_t k = 0; k + 1 < line.size(); ++k) {
        // Heights are set to zero here and in the points passed in, so only the distance seen from
        // above counts.
        const Vec3 a{line[k].x, 0, line[k].z}, ab = Vec3{line[k + 1].x, 0, line[k + 1].z} - a;
        // Gives the nearest point of the segment as a fraction, held to its ends, which rounds the
        // band there. For a segment from z 0 to z 10 and a point at x 2, z 12, the fraction 1.2
        // becomes 1 and the distance is about 2.83, so a half width of 2.83 or more covers it. Two
        // equal points in a row would divide by zero.
        const float t = std::clamp(dot(p - a, ab) / dot(ab, ab), 0.0f, 1.0f);
        if (length(p - (a + ab * t)) <= band.width / 2) return true;
      }
      return false;
    };
    Curve path;
    path.build(object("path_" + std::to_string(i)).require_component<WaypointPath>().world_points());
    // The first hole ends both loops, so a broken level gives one message instead of hundreds.
    bool gap = false;
    // From behind the race camera at the start, where the bottom of its view reaches, to the finish; from
    // past the far left lane to past the far right one, a runner's width beyond each.
    for (float d = -behind; d <= path.length() && !gap; d += 1)
      for (float across = -6.2f; across <= 3.6f && !gap; across += 0.7f) {
        // A curve has no points before its start, so a negative distance is measured straight back
        // from there: at d = -5, on is 0 and the point lies 5 m behind the start along its
        // tangent.
        const float on = std::max(d, 0.0f);
        const Vec3 forward = path.tangent_at(on);
        // The last vector points to the right of travel: a forward of (0, 0, 1) gives (1, 0, 0),
        // so negative values of across lie to the left.
        const Vec3 p = path.point_at(on) + forward * (d - on) + Vec3{forward.z, 0, -forward.x} * across;
        gap = !on_band({p.x, 0, p.z});
        EXPECT_FALSE(gap) << level(i) << ": no track " << d << " m along, " << across << " m across";
      }
  }
}

// A level once shown wears its theme on the scenery every level shares: the floor and the blocks on the
// horizon that show (set 1's on the winding levels, which keep the environment as it is), the finish gate,
// its banner and the stands; and the winding levels go through every theme's ground.
TEST_F(RaceScene, EveryShownLevelWearsItsThemeOnTheGroundTheHorizonAndTheFinish) {
  auto colour_of = [&](const std::string& path) { return component<MeshRenderer>(path).colour; };
  auto same = [](Vec3 a, Vec3 b) { return length(a - b) < 1e-3f; };
  for (int level : {0, 3, 19, 20, 27, 32, 37, 42, 47, 50}) {
    SCOPED_TRACE("level " + std::to_string(level));
    // The level must be chosen before the scene is loaded, and one step run after it, before the
    // colours are looked at.
    MenuStatics::CurrentLevel = level;
    engine.load_scene_now(2);
    engine.step();
    const gen::Theme& theme = gen::theme_for(level);
    int floors = 0;
    for (int set = 1; set <= 5; ++set) {
      const std::string floor = "floor" + std::to_string(set), build = "build" + std::to_string(set);
      // Sets that are not shown may keep any colour. The count below proves that exactly one was
      // shown, so the loop cannot pass by skipping all five.
      if (!object(floor).active_in_hierarchy()) continue;
      ++floors;
      EXPECT_TRUE(same(colour_of(floor), theme.ground)) << floor;
      for (GameObject* tower : object(build).children())
        EXPECT_TRUE(same(tower->require_component<MeshRenderer>().colour, theme.far)) << tower->path();
    }
    EXPECT_EQ(floors, 1);
    for (GameObject* part : object("finish_arena/gate").children())
      EXPECT_TRUE(same(part->require_component<MeshRenderer>().colour, theme.gate)) << part->path();
    EXPECT_TRUE(same(colour_of("finish_arena/banner"), theme.obstacle));
    for (GameObject* riser : object("finish_arena/stands").children())
      EXPECT_TRUE(same(riser->require_component<MeshRenderer>().colour, theme.metal)) << riser->path();
  }
  std::vector<Vec3> grounds;
  for (int level = 20; level <= 50; ++level) {
    const Vec3 g = gen::theme_for(level).ground;
    // A colour counts as new only if it differs from all those collected, within the same
    // tolerance as above, so repeated themes do not raise the count.
    if (std::none_of(grounds.begin(), grounds.end(), [&](Vec3 o) { return same(o, g); }))
      grounds.push_back(g);
  }
  EXPECT_EQ(grounds.size(), 7u) << "the winding levels show every theme's ground";
}

// A leader's crown is small and clear of the head (the figure is 1.8 tall); a knocked-down runner shows a
// face over its body as it lies, below any crown it wears.
TEST_F(RaceScene, EmojisAreFacesAndCrownMarkersSitSmallAboveTheHead) {
  constexpr float kHead = 1.8f, kLyingBody = 0.5f, kCrownHeight = 0.75f;
  auto crown_span = [](GameObject& marker) {
    Vec3 p = marker.transform().local_position(), s = marker.transform().lossy_scale();
    EXPECT_LT(s.x, 0.6f) << marker.name();
    // The crown's height is scaled and centred on the marker: at y 2.2 with a scale of 0.5 it
    // spans 2.2 less and plus 0.1875, about 2.01 to 2.39, which clears a head at 1.8.
    return std::pair{p.y - kCrownHeight * s.y / 2, p.y + kCrownHeight * s.y / 2};
  };
  for (int i = 0; i < 4; ++i) {
    auto& pc = component<playercontrol>("runner_" + std::to_string(i));
    auto crown_bottom = crown_span(pc.playercrown.get()).first;
    EXPECT_GT(crown_bottom, kHead);
    for (auto& e : pc.emojis) {
      GameObject& face = e.get();
      const Image* img = face.get_component<Image>();
      ASSERT_NE(img, nullptr) << face.name();
      EXPECT_EQ(img->sprite.rfind("emoji_", 0), 0u) << face.name();
      // A face is placed by its transform and not by a screen rectangle, which is why its height
      // is read from the transform below.
      EXPECT_EQ(face.get_component<UiRect>(), nullptr) << face.name();
      EXPECT_EQ(face.get_component<MeshRenderer>(), nullptr) << face.name();
      float y = face.transform().local_position().y, half = face.transform().lossy_scale().y / 2;
      EXPECT_GT(y - half, kLyingBody) << face.name();
      EXPECT_LT(y + half, crown_bottom) << face.name();
    }
  }
  // The marker is found by name, built from its runner's tag: an opponent tagged "oppoch2" must
  // have a child called "oppoch2crown".
  for (int i = 0; i <= 50; ++i)
    for (GameObject* o : opponents_in(i))
      EXPECT_GT(crown_span(object(level(i) + "/" + o->name() + "/" + o->tag() + "crown")).first, kHead);
}

TEST_F(RaceScene, WinPanelElementsDoNotOverlap) {
  struct Box {
    std::string name;
    float left, bottom, right, top;
  };
  std::vector<Box> boxes;
  // A std::function, because the lambda has to call itself. It visits hidden elements too, so the
  // result does not depend on what is active when the scene loads.
  std::function<void(GameObject&)> collect = [&](GameObject& o) {
    for (GameObject* c : o.children()) {
      if (const auto* r = c->get_component<UiRect>()) {
        EXPECT_TRUE(r->size.x > 0 && r->size.y > 0) << c->path() << " has no area, so it overlaps nothing";
        // The anchor is a fraction of a 1280 by 720 screen and the offset is in its units. An
        // anchor of (0.5, 0.5) with offset (0, 100) and size (200, 50) has its centre at (640,
        // 460) and spans 540 to 740 across and 435 to 485 up.
        Vec3 centre = Vec3{r->anchor.x * 1280, r->anchor.y * 720, 0} + r->offset;
        boxes.push_back({c->path(), centre.x - r->size.x / 2, centre.y - r->size.y / 2,
                         centre.x + r->size.x / 2, centre.y + r->size.y / 2});
      }
      // Going down after the element itself is stored puts parents before children, the order the
      // list of names below expects.
      collect(*c);
    }
  };
  collect(object("winpanel"));
  // Every element the win screen shows, so a panel that lost some cannot pass by having nothing to overlap.
  std::vector<std::string> names;
  for (const Box& b : boxes) names.push_back(b.name);
  // The order counts as well as the names, so adding, removing or moving an element of the panel
  // means updating this list.
  ASSERT_EQ(names, (std::vector<std::string>{
                       "winpanel/card", "winpanel/title", "winpanel/reward", "winpanel/record/star_0",
                       "winpanel/record/star_1", "winpanel/record/star_2", "winpanel/record/time",
                       "winpanel/total", "winpanel/upnext/caption", "winpanel/upnext/levelnext",
                       "winpanel/done", "winpanel/next", "winpanel/restart", "winpanel/home"}));
  // The last level shows `done` where the other levels name the next one and offer its button; the card
  // holds them all.
  auto alternatives = [](const Box& p, const Box& q) {
    return p.name == "winpanel/card" ||
           (p.name == "winpanel/done" &&
            (q.name.rfind("winpanel/upnext/", 0) == 0 || q.name == "winpanel/next"));
  };
  for (std::size_t a = 0; a < boxes.size(); ++a)
    for (std::size_t b = a + 1; b < boxes.size(); ++b) {
      const Box &p = boxes[a], &q = boxes[b];
      // The exception is written for one order of the two boxes, so it is asked both ways round.
      if (alternatives(p, q) || alternatives(q, p)) continue;
      // Boxes that only touch count as apart: one ending at 740 and another starting at 740 pass.
      bool apart = p.right <= q.left || q.right <= p.left || p.top <= q.bottom || q.top <= p.bottom;
      EXPECT_TRUE(apart) << p.name << " overlaps " << q.name;
    }
}

}  // namespace
}  // namespace ps::test

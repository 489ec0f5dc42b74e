#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/runner_state.h"
#include "game/tags.h"
#include "race/level_catalogue.h"
#include "tools/scene_gen/level_design.h"
#include "tools/scene_gen/obstacle_shapes.h"
#include "tools/scene_gen/options_card.h"
#include "tools/scene_gen/runners.h"
#include "tools/scene_gen/scenes.h"
#include "tools/scene_gen/themes.h"
#include "tools/scene_gen/ui.h"

namespace ps::gen {

namespace {

constexpr float kTrackCentre = -1.3f;  // middle of the four lanes
constexpr float kTrackWidth = 10.4f;
constexpr float kTrackOverrun = 0.6f;  // the track reaches this far past the finish
// Behind the start the track runs on straight under the race camera (7 m back) and past it, so no view shows
// its end.
constexpr float kTrackRunUp = 12;
// Between the track's corners on a bend, along the path; its straight edges then stray at most 0.25 m from
// the round line at the tightest bend.
constexpr float kTrackStep = 2.5f;
constexpr float kEdgeWidth = 0.35f, kEdgeLift = 0.004f;
constexpr float kTrackHeight = 0.022f;  // over the floor's top, under the finish line's
constexpr int kSpectators = 16;
constexpr int kVictoryEffects = 10;
constexpr int kEmojis = 3;

std::string n(const std::string& stem, int i) {
  return stem + std::to_string(i);
}

Json mesh(const std::string& shape, Vec3 colour) {
  return comp("MeshRenderer", {{"shape", shape}, {"colour", colour}});
}
Json runner_animator() {
  return comp("Animator",
              {{"controller", "runner"},
               {"params", Json::object({{kRunnerStateParam, static_cast<int>(RunnerState::Standing)}})}});
}
Json runner_collider() {
  return comp("Collider", {{"shape", "capsule"},
                           {"trigger", true},
                           {"center", Vec3{0, 0.9f, 0}},
                           {"radius", kRunnerRadius},
                           {"height", 1.8f}});
}
Json trigger_box(Vec3 size, Vec3 center) {
  return comp("Collider", {{"shape", "box"}, {"trigger", true}, {"center", center}, {"size", size}});
}
Json points_of(const std::vector<Vec3>& line) {
  Json a = Json::array();
  for (Vec3 p : line) a.push(p);
  return a;
}
Vec3 beside(const PathPlace& p, float offset) {
  float h = p.heading * kDegToRad;
  return p.point + Vec3{std::cos(h), 0, -std::sin(h)} * offset;
}

Vec3 ahead(const PathPlace& p) {
  float h = p.heading * kDegToRad;
  return {std::sin(h), 0, std::cos(h)};
}

float distance_to_line(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = b - a;
  const float k = std::clamp(dot(p - a, ab) / std::max(dot(ab, ab), 1e-6f), 0.0f, 1.0f);
  return length(p - (a + ab * k));
}

// A line beside another, `offset` to its right (negative: left) all along.
std::vector<Vec3> offset_line(const std::vector<Vec3>& line, float offset) {
  std::vector<Vec3> out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const Vec3 dir = normalized(line[std::min(i + 1, line.size() - 1)] - line[i == 0 ? 0 : i - 1]);
    out.push_back(line[i] + Vec3{dir.z, 0, -dir.x} * offset);
  }
  return out;
}

// The middle of the track as a line of corners: a point every kTrackStep along the path, those on a
// straight run left out, so a straight level or stretch is one step of the band.
std::vector<Vec3> track_corners(const Curve& path) {
  std::vector<Vec3> samples;
  const int steps = std::max(1, static_cast<int>(std::ceil(path.length() / kTrackStep)));
  for (int i = 0; i <= steps; ++i)
    samples.push_back(beside(place_on(path, path.length() * float(i) / float(steps)), kTrackCentre));
  std::vector<Vec3> corners{samples.front()};
  std::size_t from = 0;
  for (std::size_t i = 2; i < samples.size(); ++i) {
    bool straight = true;
    for (std::size_t k = from + 1; k < i && straight; ++k)
      straight = distance_to_line(samples[k], samples[from], samples[i]) < 0.01f;
    if (!straight) {
      from = i - 1;
      corners.push_back(samples[from]);
    }
  }
  corners.push_back(samples.back());
  return corners;
}

// A small crown floating just over the head (the figure is 1.8 tall), drawn only while its runner holds the
// crown.
Obj crown_marker(const std::string& tag) {
  Obj crown(tag);
  crown.tag(tag).pos({0, 2.2f, 0}).scale({0.45f, 0.45f, 0.45f}).add(disabled(mesh("crown", {1, 0.8f, 0.1f})));
  return crown;
}

Json::Items environment() {
  Json::Items out;
  for (int set = 1; set <= 5; ++set) {
    // Set 1 is what the scene shows for the levels that leave the environment as it is.
    Obj floor(n("floor", set));
    floor.active(set == 1)
        .pos({0, -0.05f, 60})
        .scale({240, 0.1f, 260})
        .add(mesh("cube", set_theme(set).ground));
    out.push_back(std::move(floor).done());
    Obj build(n("build", set));
    build.active(set == 1);
    for (int i = 0; i < 12; ++i) {
      float side = i % 2 ? 1.0f : -1.0f, z = -10.0f + 13.0f * float(i / 2 * 2 + i % 2);
      float tall = 8 + float((i * 7 + set * 3) % 9) * 2;
      Obj tower(n("tower_", i));
      tower.pos({side * (62 + float((i + set) % 3) * 6), tall / 2, z}).scale({10, tall, 10});
      tower.add(mesh("cube", set_theme(set).far));
      build.child(std::move(tower));
    }
    out.push_back(std::move(build).done());
  }
  return out;
}

Obj runner(int i) {
  const std::string self = n("runner_", i);
  Json emojis = Json::array(), audi = Json::array();
  for (int e = 0; e < kEmojis; ++e) emojis.push(self + "/" + n("emoji_", e));
  Json control = comp("playercontrol", {{"winpanel", "winpanel"}});
  for (int a = 0; a < kSpectators; ++a)
    control.set(a ? n("audi", a) : "audi", "finish_arena/" + n("audi_", a));
  control.set("emojis", emojis);
  for (int v = 0; v < kVictoryEffects; ++v)
    control.set(v ? n("victory", v) : "victory", "finish_arena/" + n("victory_", v));
  control.set("playercrown", self + "/crownplayer");

  Obj o(self);
  o.tag(tags::kPlayer)
      .add(figure(kRunners[i].colour, i))
      .add(runner_collider())
      .add(comp("PathFollower", {{"speed", kRunnerSpeed}}))
      .add(disabled(comp("PathInputDemo", {{"speedMultiplier", kRunners[i].speed_multiplier}})))
      .add(runner_animator())
      .add(std::move(control));
  // Camera-facing faces, shown only while the runner lies on its back (head towards -Z): they float over
  // its chest, below a crown marker worn at the same time.
  const char* faces[kEmojis] = {"emoji_dizzy", "emoji_angry", "emoji_shock"};
  for (int e = 0; e < kEmojis; ++e) {
    Obj emoji(n("emoji_", e));
    emoji.active(false)
        .pos({0, 1.5f, -1.0f})
        .scale({0.75f, 0.75f, 0.75f})
        .add(comp("Image", {{"sprite", faces[e]}}));
    o.child(std::move(emoji));
  }
  o.child(crown_marker("crownplayer"));
  return o;
}

// No collider and no tag: it touches nothing, and no look-up finds it.
Obj ghost_runner() {
  Obj o("ghost");
  o.add(comp("MeshRenderer", {{"shape", "figure"}, {"colour", kGhostColour}, {"alpha", kGhostAlpha}}))
      .add(comp("PathFollower", {{"speed", kRunnerSpeed}}))
      .add(runner_animator())
      .add(comp("GhostRunner", {{"race", "race"}, {"rival", "rival"}}));
  return o;
}

// The moving part itself carries the path's heading, so it needs no frame object of its own: a swing or
// turn about local Z is across the path, and a slide runs along the path's sideways direction.
Obj obstacle(const Obstacle& ob, const PathPlace& at, int i, const Theme& theme) {
  Obj o(n("obstacle_", i));
  o.rot({0, at.heading, 0});
  const Vec3 red = theme.obstacle, steel = theme.metal;
  switch (ob.kind) {
    case ObstacleKind::Slider:
      o.tag(tags::kObstacle)
          .pos(beside(at, -ob.swing) + Vec3{0, kBlockSize / 2, 0})
          .scale({kBlockSize, kBlockSize, kBlockDepth})
          .add(comp("Slider", {{"phase", ob.phase},
                               {"travel", beside(at, ob.swing) - beside(at, -ob.swing)},
                               {"period", ob.period}}))
          .add(trigger_box({1, 1, 1}, {}))
          .add(mesh("cube", red));
      break;
    case ObstacleKind::Pendulum: {
      o.pos(at.point + Vec3{0, kPivotHeight, 0})
          .add(comp("Pendulum", {{"phase", ob.phase},
                                 {"axis", Vec3{0, 0, 1}},
                                 {"amplitude", kSwingDegrees},
                                 {"period", ob.period}}));
      Obj rod("rod");
      rod.pos({0, -kRodLength / 2, 0}).scale({0.12f, kRodLength, 0.12f}).add(mesh("cylinder", steel));
      Obj ball("ball");
      ball.tag(tags::kObstacle)
          .pos({0, -kRodLength, 0})
          .scale({2 * kBallRadius, 2 * kBallRadius, 2 * kBallRadius})
          .add(comp("Collider", {{"shape", "sphere"}, {"trigger", true}, {"radius", 0.5f}}))
          .add(mesh("sphere", red));
      o.child(std::move(rod)).child(std::move(ball));
      break;
    }
    case ObstacleKind::Spinner:
      o.tag(tags::kObstacle)
          .pos(at.point + Vec3{0, kHubHeight, 0})
          .scale({kBarThickness, kBarLength, kBarThickness})
          .add(comp("Spinner", {{"phase", ob.phase}, {"axis", Vec3{0, 0, 1}}, {"speed", 360.0f / ob.period}}))
          .add(trigger_box({1, 1, 1}, {}))
          .add(mesh("cube", red));
      break;
  }
  return o;
}

Obj opponent(const Level& lv, int j) {
  const std::string lvl = n("lvl_", lv.index), tag = n("oppoch", j + 1);
  Json control = comp("oppocontrol", {{"failpanel", "failpanel"}});
  const char* markers[3] = {"Opponent", "Opponent2", "Opponent3"};
  for (int m = 0; m < 3; ++m) {
    bool present = m < static_cast<int>(lv.lanes.size());
    std::string marker = n("oppoch", m + 1);
    control.set(markers[m], present ? Json(lvl + "/" + marker + "/" + marker + "crown") : Json());
  }
  const PathPlace start = place_on(curve_of(lv.lanes[j]), 0);
  Obj o(tag);
  // The racer comes first so that it holds its path follower back before the follower can start.
  o.tag(tag)
      .pos(start.point)
      .rot({0, start.heading, 0})
      .add(std::move(control))
      .add(comp("PathFollower", {{"path", lvl + "/" + n("lane_", j + 1)},
                                 {"speed", lv.opponent_speeds[j]},
                                 {"start_on_enable", true}}))
      .add(runner_animator())
      .add(runner_collider())
      .add(figure(kOpponentColours[j], kRivalLooks + j));
  o.child(crown_marker(tag + "crown"));
  return o;
}

Obj level_object(const Level& lv) {
  const Curve path = curve_of(lv.path);
  Obj o(n("lvl_", lv.index));
  o.active(false);
  // One band along the corners, from a straight run-up behind the start to a little past the finish.
  std::vector<Vec3> line = track_corners(path);
  const PathPlace start = place_on(path, 0);
  line.insert(line.begin(), line.front() - ahead(start) * kTrackRunUp);
  line.back() = line.back() + normalized(line.back() - line[line.size() - 2]) * kTrackOverrun;
  const Theme& theme = theme_for(lv.index);
  // The shared scenery in the level's colours: the finish gate always, and the ground and the blocks of set 1
  // where the level leaves the environment as it is.
  Json tinted = Json::array({"finish_arena/gate", "finish_arena/banner", "finish_arena/stands"});
  Json tints = Json::array({theme.gate, theme.obstacle, theme.metal});
  if (!levels::environment_set(lv.index)) {
    for (const char* shared : {"floor1", "build1"}) tinted.push(shared);
    tints.push(theme.ground);
    tints.push(theme.far);
  }
  o.add(
      comp("LevelSky", {{"camera", "camera"}, {"colour", theme.sky}, {"tinted", tinted}, {"tints", tints}}));
  Obj track("track");
  track.pos({0, kTrackHeight, 0})
      .add(comp("StripRenderer",
                {{"points", points_of(line)}, {"width", kTrackWidth}, {"colour", theme.track}}));
  o.child(std::move(track));
  // A line along each edge, just inside it and just over the track.
  for (float side : {-1.0f, 1.0f}) {
    Obj edge(side < 0 ? "edge_left" : "edge_right");
    edge.pos({0, kTrackHeight + kEdgeLift, 0})
        .add(comp("StripRenderer",
                  {{"points", points_of(offset_line(line, side * (kTrackWidth / 2 - kEdgeWidth)))},
                   {"width", kEdgeWidth},
                   {"colour", theme.edge}}));
    o.child(std::move(edge));
  }
  for (Obj& prop : scenery(theme, path, line, kTrackWidth, kTrackCentre, lv.index)) o.child(std::move(prop));
  for (std::size_t j = 0; j < lv.lanes.size(); ++j) {
    Obj lane(n("lane_", static_cast<int>(j) + 1));
    lane.add(comp("WaypointPath", {{"points", points_of(lv.lanes[j])}}));
    o.child(std::move(lane));
  }
  for (std::size_t i = 0; i < lv.obstacles.size(); ++i)
    o.child(obstacle(lv.obstacles[i], place_on(path, lv.obstacles[i].at), static_cast<int>(i), theme));
  for (std::size_t c = 0; c < lv.crowns.size(); ++c) {
    PathPlace p = place_on(path, lv.crowns[c]);
    Obj pickup(n("crown_", static_cast<int>(c)));
    // The crown floats over the middle lane; its trigger reaches down to the ground across every lane.
    pickup.tag(tags::kCrown)
        .pos(p.point + Vec3{0, 1.5f, 0})
        .rot({0, p.heading, 0})
        .add(trigger_box({kTrackWidth, 2, 1}, {kTrackCentre, -0.5f, 0}))
        .add(mesh("crown", {1, 0.8f, 0.1f}))
        .add(comp("PickupLook"));
    o.child(std::move(pickup));
  }
  PathPlace cp = place_on(path, lv.checkpoint);
  // A star on the middle lane: it turns, and pops with a sparkle and a chime when the player runs through
  // it. It pays nothing; the level's record counts it.
  PathPlace cash = place_on(path, lv.cash);
  Obj coin("cash");
  Obj star("star");
  star.scale({0.8f, 0.8f, 0.8f}).add(mesh("star", {1, 0.82f, 0.15f}));
  coin.pos(cash.point + Vec3{0, 1, 0})
      .rot({0, cash.heading, 0})
      .add(trigger_box(Vec3{1.6f, 2, 1}, {}))
      .add(comp("ParticleEffect", {{"effect", "sparkle"}, {"duration", 1}}))
      .add(comp("AudioSource", {{"clip", "pickup.wav"}, {"length", 0.35f}}))
      .add(comp("particles", {{"cash", n("lvl_", lv.index) + "/cash"}}))
      .add(comp("cash"))
      .add(comp("StarPop", {{"star", n("lvl_", lv.index) + "/cash/star"}}))
      .child(std::move(star));
  o.child(std::move(coin));
  Obj checkpoint("checkpoint");
  checkpoint.pos(cp.point)
      .rot({0, cp.heading, 0})
      .add(trigger_box({2, 2, 0.5f}, {0, 1, 0}))
      .add(comp("checkpoint"));
  o.child(std::move(checkpoint));
  for (std::size_t j = 0; j < lv.lanes.size(); ++j) o.child(opponent(lv, static_cast<int>(j)));
  return o;
}

// Two posts and an arch over them, `half` each side of the track's middle: one object, so a level paints
// it whole.
Obj finish_gate(float half) {
  constexpr float kPostTop = 5, kRise = 1.6f;
  constexpr int kSegments = 4;
  Obj gate("gate");
  for (int s = -1; s <= 1; s += 2) {
    Obj post(s < 0 ? "post_left" : "post_right");
    post.pos({kTrackCentre + float(s) * half, kPostTop / 2, 0})
        .scale({0.55f, kPostTop / 2, 0.55f})
        .add(mesh("cylinder", set_theme(1).gate));
    gate.child(std::move(post));
  }
  // A circle's arc from post top to post top, rising kRise at the middle, in straight pieces.
  const float radius = (half * half + kRise * kRise) / (2 * kRise), centre = kPostTop + kRise - radius;
  const float span = std::asin(half / radius);
  auto at = [&](int k) {
    const float a = -span + 2 * span * float(k) / kSegments;
    return Vec3{kTrackCentre + radius * std::sin(a), centre + radius * std::cos(a), 0};
  };
  for (int k = 0; k < kSegments; ++k) {
    const Vec3 a = at(k), b = at(k + 1), d = b - a;
    Obj piece(n("arch_", k));
    piece.pos((a + b) * 0.5f)
        .rot({0, 0, std::atan2(d.y, d.x) / kDegToRad})
        .scale({length(d) + 0.3f, 0.55f, 0.55f})
        .add(mesh("cube", set_theme(1).gate));
    gate.child(std::move(piece));
  }
  return gate;
}

Obj finish_arena() {
  Obj arena("finish_arena");
  arena.pos({0, 0, kFinishZ});
  Obj line("line");
  line.pos({0, -0.98f, 0}).scale({kTrackWidth + 1.6f, 0.02f, 0.6f}).add(mesh("cube", {1, 1, 1}));
  Obj finish("finish");
  finish.tag(tags::kFinish)
      .pos({kTrackCentre, 1, 0})
      .add(comp(
          "Collider",
          {{"shape", "box"}, {"trigger", true}, {"size", Vec3{kTrackWidth + 1.6f, 2, 2 * kFinishHalfDepth}}}))
      .add(comp("finish"))
      .child(std::move(line));
  arena.child(std::move(finish));
  const float half = (kTrackWidth + 2) / 2;
  arena.child(finish_gate(half));
  // The banner hangs under the arch's crown, a white trim along its foot.
  Obj banner("banner");
  banner.pos({kTrackCentre, 4.9f, 0})
      .scale({2 * half - 0.6f, 1.1f, 0.25f})
      .add(mesh("cube", set_theme(1).obstacle));
  Obj trim("banner_trim");
  trim.pos({kTrackCentre, 4.3f, 0}).scale({2 * half - 0.6f, 0.14f, 0.3f}).add(mesh("cube", {1, 1, 1}));
  arena.child(std::move(banner)).child(std::move(trim));
  // The back row of the crowd stands on a riser, a step up behind the front row.
  Obj stands("stands");
  for (int s = -1; s <= 1; s += 2) {
    Obj riser(s < 0 ? "riser_left" : "riser_right");
    riser.pos({kTrackCentre + float(s) * (half + 4), 0.3f, 0})
        .scale({1.6f, 0.6f, 11.5f})
        .add(mesh("cube", set_theme(1).metal));
    stands.child(std::move(riser));
  }
  arena.child(std::move(stands));
  for (int a = 0; a < kSpectators; ++a) {
    bool left = a < kSpectators / 2;
    int row = (a % (kSpectators / 2)) / 4, seat = a % 4;
    Obj fan(n("audi_", a));
    fan.pos({kTrackCentre + (left ? -1.0f : 1.0f) * (half + 2.5f + 1.5f * float(row)), 0.6f * float(row),
             -4.5f + 3.0f * float(seat)})
        .rot({0, left ? 90.0f : 270.0f, 0})
        .add(figure({0.3f + 0.1f * float(a % 5), 0.4f, 0.9f - 0.1f * float(a % 4)}, kCrowdLooks + a % 4))
        .add(comp("Animator", {{"controller", "spectator"}, {"params", Json::object({{"audi", 0}})}}));
    arena.child(std::move(fan));
  }
  const char* effects[3] = {"confetti", "sparkle", "burst"};
  for (int v = 0; v < kVictoryEffects; ++v) {
    Obj fx(n("victory_", v));
    fx.pos({kTrackCentre + (float(v % 5) - 2) * 2.4f, v < 5 ? 5.5f : 1.0f, v < 5 ? 0.0f : 3.0f})
        .add(comp("ParticleEffect", {{"effect", effects[v % 3]}, {"duration", 3}}));
    arena.child(std::move(fx));
  }
  return arena;
}

Json race_controller(const std::vector<Level>& levels) {
  Json cars = Json::array(), lvls = Json::array(), paths = Json::array();
  for (int i = 0; i < kRunnerCount; ++i) cars.push(n("runner_", i));
  for (const Level& lv : levels) {
    lvls.push(n("lvl_", lv.index));
    paths.push(n("path_", lv.index));
  }
  Json gm = comp("GameManager", {{"cars", cars},
                                 {"pausepanel", "pausepanel"},
                                 {"failpanel", "failpanel"},
                                 {"levels", lvls},
                                 {"carwp", paths},
                                 {"game", "race"},
                                 {"lvl_numbar", "hud/lvl_numbar"},
                                 {"levelnext", "winpanel/upnext/levelnext"},
                                 {"tap", "tap"}});
  for (int set = 1; set <= 5; ++set) {
    gm.set(n("floor", set), n("floor", set));
    gm.set(n("build", set), n("build", set));
  }
  gm.set("start", "start");
  return gm;
}

Obj race_sounds() {
  Obj o("race_sounds");
  o.add(comp("RaceSounds", {{"race", "race"},
                            {"knock", "race_sounds/knock_sound"},
                            {"crown", "race_sounds/crown_sound"},
                            {"finish", "race_sounds/finish_sound"},
                            {"win", "race_sounds/win_sound"},
                            {"lose", "race_sounds/lose_sound"},
                            {"music", "race"}}));
  const std::pair<const char*, float> clips[] = {{"knock", 0.4f}, {"crown", 0.5f}, {"finish", 0.45f},
                                                 {"win", 1.2f},   {"lose", 1.0f},  {"click", 0.06f}};
  for (auto [name, length] : clips) {
    Obj clip(std::string(name) + "_sound");
    clip.add(comp("AudioSource", {{"clip", std::string(name) + ".wav"}, {"length", length}}));
    o.child(std::move(clip));
  }
  return o;
}

// The race's feedback: dust puffs used in turn at each runner's footfalls, a burst per runner for its
// knock-down, and the player's footstep.
constexpr int kPuffs = 8;

Obj feel() {
  Obj o("feel");
  Json puffs = Json::array(), bursts = Json::array();
  for (int i = 0; i < kPuffs; ++i) puffs.push(n("feel/dust_", i));
  for (int i = 0; i < 4; ++i) bursts.push(n("feel/hit_", i));
  o.add(comp("Footfalls",
             {{"race", "race"}, {"camera", "camera"}, {"puffs", puffs}, {"step", "feel/footstep"}}))
      .add(comp("KnockBurst", {{"race", "race"}, {"bursts", bursts}}));
  for (int i = 0; i < kPuffs; ++i) {
    Obj puff(n("dust_", i));
    puff.add(comp("ParticleEffect", {{"effect", "dust"}, {"duration", 0.45f}}));
    o.child(std::move(puff));
  }
  for (int i = 0; i < 4; ++i) {
    Obj hit(n("hit_", i));
    hit.add(comp("ParticleEffect", {{"effect", "burst"}, {"duration", 0.5f}}));
    o.child(std::move(hit));
  }
  Obj step("footstep");
  step.add(comp("AudioSource", {{"clip", "footstep.wav"}, {"length", 0.08f}, {"volume", 0.35f}}));
  o.child(std::move(step));
  return o;
}

// The race's panels are cards beside the runner (wide) or under it (upright), so its head and torso stay
// in view: the wide card's column and the tall card's top, in reference pixels from the screen's middle.
// The first button of each sits nearest the middle, where a key first shows the focus ring.
constexpr float kCardX = 370, kTallCardTop = 110;

// A card from `top` to `bottom` (wide) and down to `tall_bottom` (upright); it comes first, under what it
// holds.
Obj card(float top, float bottom, float tall_bottom) {
  Obj c("card");
  c.add(rect(
      both({{0.5f, 0.5f, 0}, {kCardX, (top + bottom) / 2, 0}, {440, top - bottom, 0}},
           {{0.5f, 0.5f, 0}, {0, (kTallCardTop + tall_bottom) / 2, 0}, {640, kTallCardTop - tall_bottom, 0}}),
      kCardColour, 0.92f));
  return c;
}

// A card's line at height `y` (wide) and `tall_y` (upright).
Place on_card(float y, float tall_y, Vec3 size, Vec3 tall_size, float x = 0) {
  return both({{0.5f, 0.5f, 0}, {kCardX + x, y, 0}, size}, {{0.5f, 0.5f, 0}, {x, tall_y, 0}, tall_size});
}
Place card_button(float y, float tall_y) {
  return on_card(y, tall_y, {320, 76, 0}, {420, 96, 0});
}
Place card_title(float y, float tall_y) {
  return on_card(y, tall_y, {400, 90, 0}, {600, 100, 0});
}

Json::Items screens() {
  // Every race button clicks, as the menu's do; the hold control is held, not clicked.
  auto gm = [](const std::string& op) {
    return Json::array(
        {call("race", "GameManager", op), call("race_sounds/click_sound", "AudioSource", "play")});
  };
  auto hold_op = [](const std::string& op) { return Json::array({call("race", "GameManager", op)}); };
  Json::Items out;
  Obj hud = panel("hud", true, 0);
  Json markers = Json::array({"hud/marker_you"});
  for (int j = 0; j < 3; ++j) markers.push(n("hud/marker_", j + 1));
  hud.add(comp("RaceHud", {{"race", "race"},
                           {"bar", "hud/track"},
                           {"markers", markers},
                           {"place", "hud/place"},
                           {"hint", "start/hold/hint"},
                           {"ghost", "ghost"},
                           {"ghost_marker", "hud/marker_ghost"},
                           {"distance", "failpanel/distance"}}));
  hud.add(comp("CrownHud", {{"crown", "hud/crown_holder"}, {"markers", markers}}));
  hud.child(label("level_caption",
                  both({{0, 1, 0}, {70, -50, 0}, {120, 60, 0}}, {{0, 1, 0}, {70, -50, 0}, {120, 60, 0}}),
                  "Level", 30))
      .child(label("lvl_numbar",
                   both({{0, 1, 0}, {165, -50, 0}, {80, 70, 0}}, {{0, 1, 0}, {165, -50, 0}, {80, 70, 0}}),
                   "1", 44))
      .child(label("place",
                   both({{1, 1, 0}, {-190, -50, 0}, {120, 70, 0}}, {{1, 1, 0}, {-190, -50, 0}, {120, 70, 0}}),
                   "1st", 44));
  Obj track("track");
  // Upright, the bar gets a row of its own under the level and the place. Dark with a light rim, it reads
  // on a white sky as on a dark one.
  track.add(rect(both({{0.5f, 1, 0}, {0, -50, 0}, {520, 14, 0}}, {{0.5f, 1, 0}, {0, -140, 0}, {520, 14, 0}}),
                 {0.1f, 0.12f, 0.2f}, 0.75f));
  hud.child(std::move(track))
      .child(label(
          "finish_caption",
          both({{0.5f, 1, 0}, {330, -50, 0}, {140, 40, 0}}, {{0.5f, 1, 0}, {240, -108, 0}, {120, 32, 0}}),
          "Finish", 22));
  // Each rival has a pin of its own shape in its shirt colour; the player's gold star is the largest.
  const char* pins[3] = {"marker_disc", "marker_diamond", "marker_triangle"};
  for (int j = 0; j < 3; ++j) {
    hud.child(picture(
        n("marker_", j + 1),
        both({{0.5f, 1, 0}, {-260, -50, 0}, {32, 32, 0}}, {{0.5f, 1, 0}, {-260, -140, 0}, {32, 32, 0}}),
        pins[j], kOpponentColours[j]));
  }
  // Under the player's marker, so a ghost level with the player peeks out from behind it.
  hud.child(
      picture("marker_ghost",
              both({{0.5f, 1, 0}, {-260, -50, 0}, {30, 30, 0}}, {{0.5f, 1, 0}, {-260, -140, 0}, {30, 30, 0}}),
              "circle", kGhostColour));
  hud.child(
      picture("marker_you",
              both({{0.5f, 1, 0}, {-260, -50, 0}, {48, 48, 0}}, {{0.5f, 1, 0}, {-260, -140, 0}, {48, 48, 0}}),
              "marker_star", {1, 0.82f, 0.15f}));
  Obj holder =
      picture("crown_holder",
              both({{0.5f, 1, 0}, {-246, -36, 0}, {26, 20, 0}}, {{0.5f, 1, 0}, {-246, -126, 0}, {26, 20, 0}}),
              "crown", {1, 0.84f, 0.2f});
  holder.active(false);
  hud.child(std::move(holder));
  out.push_back(std::move(hud).done());

  Obj tap("tap");
  // A press anywhere starts; the caption sits below the runner.
  tap.add(rect(both({{0.5f, 0.5f, 0}, {}, {1280, 720, 0}}, {{0.5f, 0.5f, 0}, {}, {720, 1280, 0}})))
      .add(comp("Button", {{"on_click", gm("startplay")}}))
      .child(label(
          "caption",
          both({{0.5f, 0.5f, 0}, {0, -150, 0}, {700, 80, 0}}, {{0.5f, 0.5f, 0}, {0, -300, 0}, {640, 90, 0}}),
          "Tap to start", 56));
  out.push_back(std::move(tap).done());

  // The hold control covers the screen below the top bar; pause sits on top of it. The hint is the hold
  // control's child, so a press on it still holds.
  Obj start = panel("start", false, 0);
  Obj hold("hold");
  hold.add(rect(both({{0.5f, 0, 0}, {0, 300, 0}, {1280, 600, 0}},
                     {{0.5f, 0, 0}, {0, 540, 0}, {720, 1080, 0}})))
      .add(comp("Button", {{"on_down", hold_op("speedupCar")}, {"on_up", hold_op("speedDownCar")}}));
  // The ring spreads from the fingertip at the bottom of the press, under the hand.
  Obj hint("hint");
  hint.add(comp("HoldHint", {{"hand", "start/hold/hint/hand"}, {"ring", "start/hold/hint/ring"}}))
      .child(picture(
          "ring",
          both({{0.5f, 0, 0}, {-6, 296, 0}, {150, 150, 0}}, {{0.5f, 0, 0}, {-7, 412, 0}, {170, 170, 0}}),
          "press_ring"))
      .child(picture(
          "hand",
          both({{0.5f, 0, 0}, {0, 250, 0}, {130, 130, 0}}, {{0.5f, 0, 0}, {0, 360, 0}, {150, 150, 0}}),
          "hand"))
      .child(label(
          "text", both({{0.5f, 0, 0}, {0, 150, 0}, {900, 60, 0}}, {{0.5f, 0, 0}, {0, 220, 0}, {600, 110, 0}}),
          "Hold anywhere to run, let go to stop", 36));
  hold.child(std::move(hint));
  start.child(std::move(hold));
  start.child(button("pause",
                     both({{1, 1, 0}, {-70, -50, 0}, {100, 70, 0}}, {{1, 1, 0}, {-70, -50, 0}, {100, 76, 0}}),
                     "II", gm("pause")));
  out.push_back(std::move(start).done());

  Obj pausepanel = panel("pausepanel", false, 0.35f);
  pausepanel.child(card(165, -300, -480))
      .child(label("title", card_title(110, 50), "Paused", 60))
      .child(button("resume", card_button(10, -60), "Resume", gm("resume")))
      .child(button("restart", card_button(-80, -170), "Restart", gm("restart")))
      .child(button("home", card_button(-170, -280), "Home", gm("home")))
      .child(button("options", card_button(-260, -390), "Options",
                    Json::array({call("optionspanel", "OptionsPanel", "open"),
                                 call("race_sounds/click_sound", "AudioSource", "play")})));
  out.push_back(std::move(pausepanel).done());

  Obj winpanel = panel("winpanel", false, 0.35f);
  winpanel.add(comp("LastLevelChoices",
                    {{"next", "winpanel/next"}, {"upnext", "winpanel/upnext"}, {"done", "winpanel/done"}}));
  winpanel.add(comp("CashCountUp", {{"label", "winpanel/total"}}));
  Obj upnext("upnext");
  // The caption ends where the number starts, a space apart, whatever the number's width.
  upnext
      .child(label("caption", on_card(-6, -206, {270, 44, 0}, {270, 50, 0}, -50), "Next: level", 30, "right"))
      .child(label("levelnext", on_card(-6, -206, {80, 44, 0}, {80, 50, 0}, 137), "2", 32, "left"));
  // The run's time and the stars it earned: the stars over the title, the time under the reward, each line
  // the card's width so neither wraps at any size.
  Obj record("record");
  Json stars = Json::array();
  for (int k = 0; k < 3; ++k) stars.push(n("winpanel/record/star_", k));
  record.add(comp("WinRecord", {{"rival", "rival"}, {"time", "winpanel/record/time"}, {"stars", stars}}));
  for (int k = 0; k < 3; ++k) {
    float dx = float(k - 1) * 52;
    record.child(picture(n("star_", k), on_card(224, 75, {44, 44, 0}, {56, 56, 0}, dx), "star"));
  }
  record.child(label("time", on_card(71, -110, {400, 36, 0}, {600, 44, 0}), "", 28));
  // On the last level the message takes the place of the next level and its button together.
  Obj done = label("done", on_card(-48, -260, {400, 110, 0}, {600, 110, 0}), "Every level done!", 40);
  done.active(false);
  winpanel.child(card(255, -280, -560))
      .child(label("title", on_card(166, 0, {400, 70, 0}, {600, 80, 0}), "You win!", 56))
      .child(label("reward", on_card(109, -62, {400, 40, 0}, {600, 50, 0}), "+500 cash", 32))
      .child(std::move(record))
      .child(label("total", on_card(35, -156, {400, 36, 0}, {600, 44, 0}), "Cash", 28))
      .child(std::move(upnext))
      .child(std::move(done))
      .child(button("next", card_button(-66, -284), "Next level", gm("next")))
      .child(button("restart", card_button(-150, -392), "Restart", gm("restart")))
      .child(button("home", card_button(-234, -500), "Home", gm("home")));
  out.push_back(std::move(winpanel).done());

  Obj failpanel = panel("failpanel", false, 0.35f);
  failpanel.child(card(255, -110, -330))
      .child(label("title", card_title(205, 50), "You lose", 64))
      // Room for two lines, where the smallest windows' text wraps.
      .child(label("distance", on_card(118, -40, {400, 80, 0}, {600, 76, 0}), "You ran 0% of the way", 28))
      .child(button("restart", card_button(40, -130), "Restart", gm("restart")))
      .child(button("home", card_button(-50, -240), "Home", gm("home")));
  out.push_back(std::move(failpanel).done());
  out.push_back(options_panel("pausepanel", 0.35f, call("race_sounds/click_sound", "AudioSource", "play"),
                              {kCardX, 0, kTallCardTop})
                    .done());
  return out;
}

}  // namespace

std::string race_scene() {
  std::vector<Level> levels = design_levels();
  Json::Items roots;
  // The controller comes first, so its start has chosen the runner and the level before the finish line
  // and the racers look anything up.
  Obj race("race");
  race.add(race_controller(levels))
      .add(comp("AudioSource", {{"clip", "race.wav"}, {"loop", true}, {"length", 13.71f}}));
  roots.push_back(std::move(race).done());
  roots.push_back(race_sounds().done());
  roots.push_back(feel().done());
  // After the controller, whose start has chosen the runner the run is taken from.
  Obj rival("rival");
  rival.add(comp("RivalRun", {{"race", "race"}}));
  roots.push_back(std::move(rival).done());

  Json cars = Json::array();
  for (int i = 0; i < kRunnerCount; ++i) cars.push(n("runner_", i));
  Obj camera("camera");
  camera.pos({0, 3.5f, -7})
      .rot({15, 0, 0})
      // Upright, the view turns down to the track ahead instead of the sky, the runners nearly as large as
      // wide and the lanes beside the player's in sight.
      .add(comp("Camera", {{"fov", 60}, {"tall_fov", 80}, {"tall_tilt", 5}}))
      .add(comp("SmoothFollow", {{"cars", cars}, {"distance", 7}, {"height", 3.5f}, {"heightDamping", 2}}))
      // After the follow, whose placement of this frame it frames the shot from.
      .add(comp("CameraDirector"));
  roots.push_back(std::move(camera).done());

  for (auto& e : environment()) roots.push_back(std::move(e));
  for (int i = 0; i < kRunnerCount; ++i) roots.push_back(runner(i).done());
  roots.push_back(ghost_runner().done());
  for (const Level& lv : levels) {
    Obj path(n("path_", lv.index));
    path.active(false).add(comp("WaypointPath", {{"points", points_of(lv.path)}}));
    roots.push_back(std::move(path).done());
  }
  for (const Level& lv : levels) roots.push_back(level_object(lv).done());
  roots.push_back(finish_arena().done());
  for (auto& s : screens()) roots.push_back(std::move(s));
  return scene(std::move(roots)).dump();
}

}  // namespace ps::gen

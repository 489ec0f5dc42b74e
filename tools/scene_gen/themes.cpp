/*
 * Picks the colours for a level and lays out the props beside its track. theme_for() turns a level
 * into an entry of one constant table; scenery() then walks the path, has scenery_prop() build a
 * prop at each candidate place, and keeps it only if it is clear of the track and the finish. The
 * prop reports its radius through a pointer, and the clearance tests depend on it. Variation comes
 * from jitter(), a hash of its arguments, so equal inputs give an equal layout on every run.
 */
#include "tools/scene_gen/themes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "race/level_catalogue.h"
#include "tools/scene_gen/level_design.h"

namespace ps::gen {

namespace {

// Each theme: sky, track, edge, obstacle, metal, ground, far, gate.
const std::array<Theme, 7> kThemes{{
    {Scenery::Park,
     {0.55f, 0.75f, 0.95f},
     {0.32f, 0.32f, 0.36f},
     {0.95f, 0.95f, 0.95f},
     {0.9f, 0.2f, 0.15f},
     {0.5f, 0.52f, 0.58f},
     {0.36f, 0.62f, 0.3f},
     {0.85f, 0.45f, 0.35f},
     {0.95f, 0.95f, 0.95f}},
    {Scenery::City,
     {0.62f, 0.68f, 0.78f},
     {0.2f, 0.2f, 0.23f},
     {0.98f, 0.8f, 0.15f},
     {0.95f, 0.45f, 0.1f},
     {0.35f, 0.37f, 0.42f},
     {0.55f, 0.58f, 0.62f},
     {0.4f, 0.5f, 0.7f},
     {0.25f, 0.27f, 0.3f}},
    {Scenery::Desert,
     {0.95f, 0.78f, 0.55f},
     {0.66f, 0.4f, 0.28f},
     {0.98f, 0.9f, 0.75f},
     {0.3f, 0.55f, 0.85f},
     {0.45f, 0.32f, 0.22f},
     {0.78f, 0.7f, 0.5f},
     {0.9f, 0.8f, 0.55f},
     {0.62f, 0.42f, 0.26f}},
    {Scenery::Snow,
     {0.78f, 0.86f, 0.95f},
     {0.36f, 0.42f, 0.55f},
     {0.15f, 0.2f, 0.35f},
     {0.85f, 0.15f, 0.3f},
     {0.3f, 0.35f, 0.45f},
     {0.86f, 0.9f, 0.95f},
     {0.7f, 0.85f, 0.95f},
     {0.2f, 0.3f, 0.55f}},
    {Scenery::Candy,
     {0.85f, 0.62f, 0.85f},
     {0.9f, 0.55f, 0.72f},
     {1, 1, 1},
     {0.35f, 0.8f, 0.75f},
     {0.95f, 0.95f, 0.98f},
     {0.42f, 0.32f, 0.5f},
     {0.95f, 0.55f, 0.8f},
     {0.45f, 0.9f, 0.75f}},
    {Scenery::Forest,
     {0.62f, 0.78f, 0.7f},
     {0.45f, 0.33f, 0.22f},
     {0.85f, 0.78f, 0.55f},
     {0.95f, 0.6f, 0.1f},
     {0.35f, 0.28f, 0.2f},
     {0.2f, 0.4f, 0.2f},
     {0.24f, 0.38f, 0.28f},
     {0.42f, 0.28f, 0.16f}},
    {Scenery::Farm,
     {0.7f, 0.82f, 0.98f},
     {0.55f, 0.45f, 0.32f},
     {0.98f, 0.98f, 0.95f},
     {0.85f, 0.15f, 0.15f},
     {0.55f, 0.45f, 0.35f},
     {0.6f, 0.68f, 0.3f},
     {0.72f, 0.62f, 0.42f},
     {0.62f, 0.45f, 0.28f}},
}};

std::string numbered(const std::string& stem, int i) {
  return stem + std::to_string(i);
}

Json painted(const char* shape, Vec3 colour) {
  return comp("MeshRenderer", {{"shape", shape}, {"colour", colour}});
}

Obj part(const std::string& name, const char* shape, Vec3 pos, Vec3 scale, Vec3 colour, Vec3 euler = {}) {
  Obj o(name);
  o.pos(pos).scale(scale).add(painted(shape, colour));
  // An unturned part gets no rotation key.
  if (euler.x != 0 || euler.y != 0 || euler.z != 0) o.rot(euler);
  return o;
}

// A small deterministic spread of values in [0, 1) per level and prop.
float jitter(int level, int i, int salt) {
  // Unsigned arithmetic lets the products wrap without undefined behaviour. The remainder runs
  // from 0 to 9999, so the result stays below 1.
  std::uint32_t h = static_cast<std::uint32_t>(level) * 73856093u ^
                    static_cast<std::uint32_t>(i) * 19349663u ^ static_cast<std::uint32_t>(salt) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h % 10000) / 10000.0f;
}

}  // namespace

std::vector<Obj> scenery_prop(Scenery s, const std::string& name, Vec3 p, float k, int i, float* radius) {
  std::vector<Obj> o;
  auto piece = [&](const char* what, const char* shape, Vec3 at, Vec3 scale, Vec3 colour, Vec3 euler = {}) {
    o.push_back(part(name + what, shape, p + at, scale, colour, euler));
  };
  // Runs from 0.8 to just under 1.3 as k grows; k = 0.5 gives 1.05. City and Farm props do not use
  // it.
  const float size = 0.8f + 0.5f * k;
  const Vec3 bark{0.42f, 0.28f, 0.16f};
  switch (s) {
    case Scenery::Park:
      *radius = 1.5f * size;
      piece("_trunk", "cylinder", {0, 1.2f * size, 0}, {0.4f, 1.2f * size, 0.4f}, bark);
      piece("_leaves", "sphere", {0, 3.2f * size, 0}, Vec3{3, 2.6f, 3} * size,
            i % 3 == 0 ? Vec3{0.45f, 0.72f, 0.25f} : Vec3{0.25f, 0.58f, 0.22f});
      break;
    case Scenery::Forest:
    case Scenery::Snow: {
      *radius = 1.3f * size;
      const Vec3 needles = s == Scenery::Snow ? Vec3{0.2f, 0.4f, 0.32f} : Vec3{0.12f, 0.38f, 0.18f};
      piece("_trunk", "cylinder", {0, 0.6f * size, 0}, {0.35f, 0.6f * size, 0.35f}, bark);
      piece("_needles", "cone", {0, 3.0f * size, 0}, Vec3{2.6f, 4.2f, 2.6f} * size, needles);
      if (s == Scenery::Snow)
        piece("_snow", "cone", {0, 4.4f * size, 0}, Vec3{1.2f, 1.4f, 1.2f} * size, {0.96f, 0.97f, 1});
      break;
    }
    case Scenery::Desert:
      if (i % 2 == 0) {
        *radius = 1.4f * size;
        piece("_rock", "sphere", {0, 0.35f * size, 0}, Vec3{2.8f, 1.6f, 2.2f} * size, {0.72f, 0.5f, 0.34f});
      } else {
        *radius = 0.8f;
        const Vec3 green{0.3f, 0.55f, 0.3f};
        piece("_stem", "capsule", {0, 1.4f * size, 0}, {0.6f, 1.4f * size, 0.6f}, green);
        piece("_arm", "capsule", {0.5f, 1.7f * size, 0}, {0.35f, 0.5f, 0.35f}, green);
      }
      break;
    case Scenery::City: {
      // The height depends on i alone, not on the level, and lies between 7 and 19. The radius
      // reaches past the block's corners: at w = 8 it is 6, and a corner is about 5.7 from the
      // centre.
      const float w = 5 + 3 * k, h = 7 + 12 * jitter(i, 3, 5);
      *radius = w * 0.75f;
      const Vec3 wall = i % 3 == 0   ? Vec3{0.72f, 0.7f, 0.66f}
                        : i % 3 == 1 ? Vec3{0.5f, 0.56f, 0.66f}
                                     : Vec3{0.62f, 0.5f, 0.45f};
      piece("_block", "cube", {0, h / 2, 0}, {w, h, w}, wall);
      piece("_roof", "cube", {0, h + 0.2f, 0}, {w + 0.4f, 0.4f, w + 0.4f}, wall * 0.7f);
      break;
    }
    case Scenery::Candy: {
      *radius = 1.2f * size;
      const Vec3 sweets[3] = {{0.98f, 0.45f, 0.65f}, {0.45f, 0.9f, 0.75f}, {0.98f, 0.85f, 0.3f}};
      if (i % 2 == 0) {
        piece("_stick", "cylinder", {0, 1.5f * size, 0}, {0.15f, 1.5f * size, 0.15f}, {1, 1, 1});
        piece("_sweet", "sphere", {0, 3.4f * size, 0}, Vec3{2, 2, 0.6f} * size, sweets[i % 3]);
      } else {
        piece("_drop", "sphere", {0, 0.5f * size, 0}, Vec3{2.2f, 1.8f, 2.2f} * size, sweets[(i + 1) % 3]);
      }
      break;
    }
    case Scenery::Farm:
      if (i % 4 == 0) {
        *radius = 5;
        piece("_barn", "cube", {0, 2, 0}, {6, 4, 8}, {0.7f, 0.16f, 0.12f});
        // A cube turned 45 degrees and centred on the barn's top at y = 4 makes the gable. Its
        // diagonal, 4.3 * 1.414 = 6.1, just covers the barn's width of 6, and its lower half is
        // hidden inside the walls.
        piece("_roof", "cube", {0, 4, 0}, {4.3f, 4.3f, 8.2f}, {0.35f, 0.12f, 0.1f}, {0, 0, 45});
      } else {
        *radius = 1;
        // Turned 90 degrees, the cylinder lies on its side, so its centre sits at half its 1.3
        // width, 0.65.
        piece("_bale", "cylinder", {0, 0.65f, 0}, {1.3f, 0.7f, 1.3f}, {0.9f, 0.78f, 0.35f}, {0, 0, 90});
      }
      break;
  }
  return o;
}

namespace {

// Shortest distance from p to the polyline, height included. A line of fewer than two points gives
// 1e9, so everything counts as clear of it.
float nearest_on(const std::vector<Vec3>& line, Vec3 p) {
  float best = 1e9f;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const Vec3 a = line[i], ab = line[i + 1] - a;
    // The clamp keeps the nearest point within the segment, and the small floor avoids dividing by
    // zero when two points coincide.
    const float t = std::clamp(dot(p - a, ab) / std::max(dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    best = std::min(best, length(p - (a + ab * t)));
  }
  return best;
}

}  // namespace

const Theme& set_theme(int set) {
  static constexpr Scenery kByGround[5] = {Scenery::Park, Scenery::Desert, Scenery::City, Scenery::Snow,
                                           Scenery::Candy};
  // The table is indexed by the enum's value, so its rows must stay in the order of Scenery. A set
  // outside 1..5 takes the nearest end: 0 gives Park, 9 gives Candy.
  return kThemes[static_cast<std::size_t>(kByGround[std::clamp(set, 1, 5) - 1])];
}

const Theme& theme_for(int level) {
  // A level with an environment set uses that set's theme; the others change theme every five
  // levels from 20. Level 27 gives 7 / 5 = 1, Farm, and level 50 gives 6, Park.
  if (const std::optional<int> set = levels::environment_set(level)) return set_theme(*set);
  static constexpr Scenery kWinding[7] = {Scenery::Forest, Scenery::Farm,  Scenery::City, Scenery::Desert,
                                          Scenery::Snow,   Scenery::Candy, Scenery::Park};
  return kThemes[static_cast<std::size_t>(
      kWinding[static_cast<std::size_t>(std::max(0, level - 20) / 5 % 7)])];
}

std::vector<Obj> scenery(const Theme& theme, const Curve& path, const std::vector<Vec3>& line, float width,
                         float centre, int level) {
  const Vec3 finish = place_on(path, path.length()).point;
  constexpr float kStep = 11, kClear = 3.5f, kArena = 16;
  std::vector<Obj> out;
  int i = 0;
  for (float d = 4; d < path.length() + 10; d += kStep, ++i)
    for (float side : {-1.0f, 1.0f}) {
      // Past the path's end the place stays at the end, and the excess is added along the heading
      // below. With a length of 100, d = 103 stands 3 beyond it, plus the jitter.
      const PathPlace at = place_on(path, std::min(d, path.length()));
      // Heading is in degrees. At 0, along points to +z and across to +x.
      const float h = at.heading * 0.01745329f;
      const Vec3 across{std::cos(h), 0, -std::sin(h)}, along{std::sin(h), 0, std::cos(h)};
      const float k = jitter(level, i, side > 0 ? 1 : 2);
      // Leaves 5 to 14 between the track's edge and the prop's centre, and 4 more in the city for
      // its wide blocks.
      const float offset = width / 2 + 5 + 9 * k + (theme.scenery == Scenery::City ? 4.0f : 0.0f);
      const Vec3 p =
          at.point + across * (centre + side * offset) + along * (d - std::min(d, path.length()) + 3 * k);
      float radius = 1;
      std::vector<Obj> pieces = scenery_prop(theme.scenery, numbered(side < 0 ? "left_" : "right_", i), p,
                                             jitter(level, i, 7), i + (side > 0), &radius);
      // Tests the whole line, not just this stretch, since a bend may bring another part of the
      // track close. A rejected prop is dropped, not moved, which leaves a gap in the numbering.
      if (nearest_on(line, p) < width / 2 + radius + kClear) continue;
      // Height is ignored here, so the arena is kept clear as a circle on the ground.
      if (length(Vec3{p.x - finish.x, 0, p.z - finish.z}) < kArena + radius) continue;
      for (Obj& piece : pieces) out.push_back(std::move(piece));
    }
  if (theme.scenery == Scenery::Farm)
    // Fences run along both sides of the field's track, where it is straight enough to fence.
    for (float d = 0; d + 6 <= path.length() - kArena; d += 6)
      for (float side : {-1.0f, 1.0f}) {
        // Each section is 6 long and placed by its middle, hence d + 3. With a length of 100 the
        // last one starts at 78 and ends at 84, short of the arena.
        const PathPlace at = place_on(path, d + 3);
        const float h = at.heading * 0.01745329f;
        const Vec3 p = at.point + Vec3{std::cos(h), 0, -std::sin(h)} * (centre + side * (width / 2 + 2.5f));
        // A fence stands width / 2 + 2.5 from the middle, so on a straight it passes with 0.5 to
        // spare. Where a bend brings the track nearer than that, the section is left out.
        if (nearest_on(line, p) < width / 2 + 2) continue;
        Obj fence(numbered(side < 0 ? "fence_left_" : "fence_right_", static_cast<int>(d / 6)));
        fence.pos(p + Vec3{0, 0.35f, 0})
            .rot({0, at.heading, 0})
            .scale({0.12f, 0.7f, 6})
            .add(painted("cube", {0.62f, 0.45f, 0.28f}));
        out.push_back(std::move(fence));
      }
  return out;
}

}  // namespace ps::gen

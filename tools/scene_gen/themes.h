// The race's world themes: sky and fog, ground, track surface and edges, obstacle colours, the finish gate
// and the scenery that frames each level's track.
#pragma once

#include <vector>

#include "engine/curve.h"
#include "tools/scene_gen/scene_obj.h"

namespace ps::gen {

enum class Scenery { Park, City, Desert, Snow, Candy, Forest, Farm };

struct Theme {
  Scenery scenery;
  Vec3 sky;       // the camera's background: sky, fog and the light's ambient
  Vec3 track;     // the track's surface
  Vec3 edge;      // the lines along both its edges
  Vec3 obstacle;  // moving parts that knock a runner down
  Vec3 metal;     // rods and frames, the stands at the finish
  Vec3 ground;    // the floor the level stands on
  Vec3 far;       // the blocks on the horizon
  Vec3 gate;      // the finish gate's arch
};

// Levels 0..19 follow their ground (the level table's environment set); the winding levels 20..50, which
// leave the environment as set 1 has it and take their theme's colours onto it, go through all seven
// themes, five levels each.
const Theme& theme_for(int level);

// The theme of environment set 1..5, whose floor and blocks the scene paints in it.
const Theme& set_theme(int set);

// One prop of the theme at ground point p, about `radius` across, as the pieces it is made of (each its
// own object: a level holds a few dozen); k in [0, 1) varies it and i picks among the theme's kinds.
std::vector<Obj> scenery_prop(Scenery s, const std::string& name, Vec3 p, float k, int i, float* radius);

// Props beside a level's track, every one clear of the track's `line` (its middle, `width` across and
// `centre` sideways of the path) by more than a few metres at every point, so none stands on a bend or in
// the camera's way, and clear of the finish arena at the path's end.
std::vector<Obj> scenery(const Theme& theme, const Curve& path, const std::vector<Vec3>& line, float width,
                         float centre, int level);

}  // namespace ps::gen

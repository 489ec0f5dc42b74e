// The race's world themes: sky and fog, track surface and edges, obstacle colours and the scenery that
// frames each level's track.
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
  Vec3 metal;     // rods and frames
};

// Levels 0..19 follow their ground (the level table's environment set); the winding levels 20..50, all on
// the green ground, turn between forest, farm and park every five levels.
const Theme& theme_for(int level);

// Props beside a level's track, every one clear of the track's `line` (its middle, `width` across and
// `centre` sideways of the path) by more than a few metres at every point, so none stands on a bend or in
// the camera's way, and clear of the finish arena at the path's end.
std::vector<Obj> scenery(const Theme& theme, const Curve& path, const std::vector<Vec3>& line, float width,
                         float centre, int level);

}  // namespace ps::gen

// How each figure is dressed: hair or headgear, trousers, shoes and skin, by the look number its mesh
// renderer gives, so runners and rivals tell apart at a glance (the shirt is the renderer's colour).
#pragma once

#include "engine/math.h"

namespace ps {

enum class Headwear { ShortHair, Cap, Ponytail, Helmet, Bun };

struct FigureLook {
  Headwear headwear;
  Vec3 hair;  // or the cap's or helmet's colour
  Vec3 trousers;
  Vec3 shoes;
  Vec3 skin;
};

// Looks 0..3 are the store's runners, 4..6 the rivals, from 7 on the crowd; past the table they repeat
// its crowd's.
const FigureLook& figure_look(int look);

}  // namespace ps

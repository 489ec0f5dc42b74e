// How an earned and an unearned star look, the same on the win card and in the level grid.
#pragma once

#include "engine/visuals.h"

namespace ps {

inline constexpr Vec3 kStarLit{1.0f, 0.95f, 0.4f};  // bright enough to read on an orange button too
inline constexpr Vec3 kStarDim{0.3f, 0.32f, 0.4f};

inline void show_star(Image& star, bool earned) {
  star.colour = earned ? kStarLit : kStarDim;
}

}  // namespace ps

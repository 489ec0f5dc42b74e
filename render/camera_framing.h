// How a camera frames the window it draws into: as set in a window as wide as 16:9 or wider, the 16:9 width
// kept in a narrower one, and a camera's own upright view (its field of view and a turn) in a window
// taller than wide.
#pragma once

#include "render/scene_view.h"
#include "render/ui_layout.h"

namespace ps {

// The camera as it draws into `v`: `fov` is the vertical field of view to use there.
CameraView framed(const CameraView& camera, Viewport v);

}  // namespace ps

// What stands between the camera and the runner it follows is drawn see-through, so no obstacle fills
// the view: a fade by how near the shape comes to the line of sight.
#pragma once

#include <string_view>

#include "render/mat4.h"

namespace ps {

// How opaque a shape across the line of sight is drawn.
inline constexpr float kSightBlockerAlpha = 0.3f;
// A shape this near the line of sight (metres) fades part of the way; one this near the eye fades out,
// gone altogether at kSightHidden, so nothing right before the lens is drawn as a slab across the view.
inline constexpr float kSightMargin = 0.6f;
inline constexpr float kSightNearEye = 3.0f;
inline constexpr float kSightHidden = 1.0f;

// Ground and track lie no higher than this over the runner's feet; under a low camera they block nothing.
inline constexpr float kSightGround = 0.05f;

// How opaque to draw a centred shape (mesh_data.h sizes) placed by `model`: 1 when it keeps kSightMargin
// clear of the line from `eye` to `target` and kSightNearEye clear of the eye, or lies no higher than
// kSightGround over `ground` (the runner's feet); kSightBlockerAlpha when the line passes through its box,
// and in between on the way; less the nearer it comes to the eye, 0 within kSightHidden.
float sight_alpha(std::string_view shape, const Mat4& model, Vec3 eye, Vec3 target, float ground);

// How opaque to draw what comes `gap` metres from the eye: 1 from kSightNearEye, 0 within kSightHidden.
float near_eye_alpha(float gap);

}  // namespace ps

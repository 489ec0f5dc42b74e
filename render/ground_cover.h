// What flat faces of the scene cover on the window, worked out on the CPU so the software renderer is
// spared pixels it would only test and turn away or compare for nothing: the rows the ground covers from
// edge to edge (the sky need not be drawn there), and where on a face the sun's shadows can fall.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "render/mat4.h"

namespace ps {

// Whole pixel rows [first, last), counted from the bottom of the viewport.
struct RowSpan {
  int first = 0, last = 0;
  bool empty() const { return last <= first; }
  bool operator==(const RowSpan&) const = default;
};

// Pixels [x0, x1) × [y0, y1) of the viewport, y up.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool operator==(const PixelRect&) const = default;
};

// The rows a convex face covers at every pixel, seen through `view_proj` (a perspective) on a viewport of
// the given size; the corners go round its edge in order. Conservative: a row is counted only when the
// face reaches a pixel past both sides of the viewport along the whole height of the row, and the face is
// cut where the near and far planes clip it. Whether the face looks towards the camera is the caller's
// to know.
RowSpan rows_covered(std::span<const Vec3> corners, const Mat4& view_proj, int width, int height);

// The rows of [0, height) that none of `covered` holds, bottom first.
std::vector<RowSpan> rows_left(std::vector<RowSpan> covered, int height);

// A rectangle across the sun's view: x and y of its clip space, -1..1.
struct SunRect {
  float x0, y0, x1, y1;
};

// The pixels, with one to spare around them, where the plane through `point` with normal `normal` meets
// the sun's rays through `rect` of `light` (an orthographic view from the sun), seen through `view_proj`;
// the whole viewport when the plane runs along the rays.
PixelRect plane_reach(Vec3 point, Vec3 normal, const Mat4& light, const SunRect& rect, const Mat4& view_proj,
                      int width, int height);

// The cells of a grid of `cell` pixels over the viewport, numbered row by row from the bottom left, that a
// convex face covers at every pixel with one to spare around them, seen and clipped as for rows_covered.
std::vector<int> cells_covered(std::span<const Vec3> corners, const Mat4& view_proj, int width, int height,
                               int cell);

// The viewport in pieces: `inside` covers every pixel of `rects`, `outside` the rest, the two never
// overlapping. Cut along a grid of `cell` pixels, each row of cells into runs, so the pieces stay few.
// The cells `hidden` marks (numbered as for cells_covered; none when it is empty) are in neither.
struct ViewportSplit {
  std::vector<PixelRect> inside, outside;
};
ViewportSplit split_viewport(std::span<const PixelRect> rects, int width, int height, int cell,
                             std::span<const char> hidden = {});

}  // namespace ps

#include "render/ground_cover.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ps {

namespace {

struct Clip {
  float x, y, z, w;
};

struct Point {
  float x, y;
};

Clip to_clip(const Mat4& m, Vec3 p) {
  auto row = [&](int r) { return m.at(r, 0) * p.x + m.at(r, 1) * p.y + m.at(r, 2) * p.z + m.at(r, 3); };
  return {row(0), row(1), row(2), row(3)};
}

// The part of the polygon where w + side·z >= 0: in front of the near plane (side 1) or the far one (-1).
std::vector<Clip> clipped(const std::vector<Clip>& poly, float side) {
  std::vector<Clip> out;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Clip &a = poly[i], &b = poly[(i + 1) % poly.size()];
    const float da = a.w + side * a.z, db = b.w + side * b.z;
    if (da >= 0) out.push_back(a);
    if ((da >= 0) != (db >= 0)) {
      const float t = da / (da - db);
      out.push_back(
          {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
  }
  return out;
}

// The face between the near and far planes in pixels; empty when none of it lies there, nullopt when a
// corner cannot be placed (w reaches 0 only through the eye, which a perspective's near plane keeps out).
std::optional<std::vector<Point>> on_screen(std::span<const Vec3> corners, const Mat4& view_proj, int width,
                                            int height) {
  std::vector<Clip> poly;
  for (Vec3 c : corners) poly.push_back(to_clip(view_proj, c));
  poly = clipped(clipped(poly, 1), -1);
  std::vector<Point> pixels;
  if (poly.size() < 3) return pixels;
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  for (const Clip& c : poly) {
    if (c.w <= std::numeric_limits<float>::epsilon()) return std::nullopt;
    pixels.push_back({(c.x / c.w * 0.5f + 0.5f) * w, (c.y / c.w * 0.5f + 0.5f) * h});
  }
  return pixels;
}

}  // namespace

RowSpan rows_covered(std::span<const Vec3> corners, const Mat4& view_proj, int width, int height) {
  const std::optional<std::vector<Point>> face = on_screen(corners, view_proj, width, height);
  if (!face || face->empty()) return {};
  const std::vector<Point>& pixels = *face;
  const auto w = static_cast<float>(width);
  // Whether the face spans a pixel past both sides at height y. A convex face meets the line at most
  // twice; the edges that cross it give the span.
  auto spans_width = [&](float y) {
    float lo = std::numeric_limits<float>::infinity(), hi = -lo;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      const Point &a = pixels[i], &b = pixels[(i + 1) % pixels.size()];
      if ((a.y <= y) == (b.y <= y)) continue;
      const float x = a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x);
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
    return lo <= -1 && hi >= w + 1;
  };
  RowSpan span;
  bool below = spans_width(0);
  for (int row = 0; row < height; ++row) {
    const bool above = spans_width(static_cast<float>(row + 1));
    if (below && above) {
      if (span.empty()) span.first = row;
      span.last = row + 1;
    } else if (!span.empty()) {
      break;  // a convex face covers one run of rows
    }
    below = above;
  }
  return span;
}

std::vector<RowSpan> rows_left(std::vector<RowSpan> covered, int height) {
  std::sort(covered.begin(), covered.end(),
            [](const RowSpan& a, const RowSpan& b) { return a.first < b.first; });
  std::vector<RowSpan> left;
  int next = 0;  // the lowest row not yet known to be covered
  for (const RowSpan& c : covered) {
    if (c.empty()) continue;
    if (c.first > next) left.push_back({next, std::min(c.first, height)});
    next = std::max(next, c.last);
  }
  if (next < height) left.push_back({next, height});
  return left;
}

PixelRect plane_reach(Vec3 point, Vec3 normal, const Mat4& light, const SunRect& rect, const Mat4& view_proj,
                      int width, int height) {
  const PixelRect whole{0, 0, width, height};
  // The world point on the plane that the sun's view puts at (x, y): three planes meeting, by Cramer's rule.
  const Vec3 lx{light.at(0, 0), light.at(0, 1), light.at(0, 2)},
      ly{light.at(1, 0), light.at(1, 1), light.at(1, 2)};
  const Vec3 a = cross(ly, normal), b = cross(normal, lx), c = cross(lx, ly);
  const float det = dot(lx, a);
  if (std::fabs(det) <= 1e-4f * std::sqrt(dot(lx, lx) * dot(ly, ly) * dot(normal, normal))) return whole;
  const float d = dot(normal, point);
  auto on_plane = [&](float x, float y) {
    return (a * (x - light.at(0, 3)) + b * (y - light.at(1, 3)) + c * d) / det;
  };
  const std::array<Vec3, 4> corners{on_plane(rect.x0, rect.y0), on_plane(rect.x1, rect.y0),
                                    on_plane(rect.x1, rect.y1), on_plane(rect.x0, rect.y1)};
  const std::optional<std::vector<Point>> face = on_screen(corners, view_proj, width, height);
  if (!face) return whole;
  if (face->empty()) return {};
  float x0 = std::numeric_limits<float>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
  for (const Point& p : *face) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  // Clamped in floats first: a face reaching towards the near plane lands far outside the viewport.
  auto px = [](float v, int most) {
    return static_cast<int>(std::clamp(v, -1.0f, static_cast<float>(most) + 1));
  };
  PixelRect r{px(std::floor(x0) - 1, width), px(std::floor(y0) - 1, height), px(std::ceil(x1) + 1, width),
              px(std::ceil(y1) + 1, height)};
  r = {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, width), std::min(r.y1, height)};
  return r.empty() ? PixelRect{} : r;
}

std::vector<int> cells_covered(std::span<const Vec3> corners, const Mat4& view_proj, int width, int height,
                               int cell) {
  std::vector<int> cells;
  const std::optional<std::vector<Point>> face = on_screen(corners, view_proj, width, height);
  if (!face || face->size() < 3) return cells;
  const std::vector<Point>& pixels = *face;
  // Twice the face's signed area: which side of each edge is inside.
  float area = 0;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const Point &a = pixels[i], &b = pixels[(i + 1) % pixels.size()];
    area += a.x * b.y - b.x * a.y;
  }
  if (std::fabs(area) < 1) return cells;
  auto inside = [&](float x, float y) {
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      const Point &a = pixels[i], &b = pixels[(i + 1) % pixels.size()];
      if (((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x)) * area < 0) return false;
    }
    return true;
  };
  const int columns = (width + cell - 1) / cell, rows = (height + cell - 1) / cell;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) {
      // A convex face holding a rectangle's corners holds all of it.
      const auto x0 = static_cast<float>(x * cell - 1), y0 = static_cast<float>(y * cell - 1);
      const auto x1 = static_cast<float>(std::min((x + 1) * cell, width) + 1),
                 y1 = static_cast<float>(std::min((y + 1) * cell, height) + 1);
      if (inside(x0, y0) && inside(x1, y0) && inside(x1, y1) && inside(x0, y1))
        cells.push_back(y * columns + x);
    }
  return cells;
}

ViewportSplit split_viewport(std::span<const PixelRect> rects, int width, int height, int cell,
                             std::span<const char> hidden) {
  const int columns = (width + cell - 1) / cell, rows = (height + cell - 1) / cell;
  std::vector<char> marked(static_cast<std::size_t>(columns * rows), 0);
  // 2: hidden, in no piece.
  for (std::size_t i = 0; i < hidden.size() && i < marked.size(); ++i)
    if (hidden[i]) marked[i] = 2;
  for (const PixelRect& r : rects) {
    if (r.empty()) continue;
    const int cx0 = std::clamp(r.x0 / cell, 0, columns),
              cx1 = std::clamp((r.x1 + cell - 1) / cell, 0, columns);
    const int cy0 = std::clamp(r.y0 / cell, 0, rows), cy1 = std::clamp((r.y1 + cell - 1) / cell, 0, rows);
    for (int y = cy0; y < cy1; ++y)
      for (int x = cx0; x < cx1; ++x) {
        char& m = marked[static_cast<std::size_t>(y * columns + x)];
        if (m == 0) m = 1;
      }
  }
  ViewportSplit split;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns;) {
      const char m = marked[static_cast<std::size_t>(y * columns + x)];
      int end = x + 1;
      while (end < columns && marked[static_cast<std::size_t>(y * columns + end)] == m) ++end;
      const PixelRect piece{x * cell, y * cell, std::min(end * cell, width),
                            std::min((y + 1) * cell, height)};
      if (m == 2) {
        x = end;
        continue;
      }
      std::vector<PixelRect>& pieces = m ? split.inside : split.outside;
      // The same run in the row below grows up instead of starting a piece of its own.
      auto below = std::find_if(pieces.begin(), pieces.end(), [&](const PixelRect& q) {
        return q.x0 == piece.x0 && q.x1 == piece.x1 && q.y1 == piece.y0;
      });
      if (below != pieces.end())
        below->y1 = piece.y1;
      else
        pieces.push_back(piece);
      x = end;
    }
  return split;
}

}  // namespace ps

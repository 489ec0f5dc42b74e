/*
 * Draws small icons from signed distance functions instead of image files. A name picks a branch
 * in paint(), which fills shapes one over another on a float canvas, back to front, so the order
 * of the fills decides what covers what. Within one fill, min() of distances joins shapes, max()
 * keeps their overlap, max() with a negated distance cuts a hole, and subtracting a constant
 * swells the outline. The canvas turns distance into edge coverage, blends, and is converted to
 * bytes once at the end.
 */
#include "render/sprite_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>

#include "render/polygon_shape.h"

namespace ps {

namespace {

constexpr float kTau = 6.2831853f;
constexpr std::string_view kPropsPrefix = "props_runner_";

using P = Point2;
P operator-(P a, P b) {
  return {a.x - b.x, a.y - b.y};
}
float len(P p) {
  return std::sqrt(p.x * p.x + p.y * p.y);
}

// Signed distances in picture units ([-1, 1] across, y up); negative inside.
float circle(P p, P c, float r) {
  return len(p - c) - r;
}
// w is half the band's width: r 0.55 with w 0.12 covers radii 0.43 to 0.67.
float ring(P p, P c, float r, float w) {
  return std::fabs(len(p - c) - r) - w;
}
// The box is shrunk by `round` and the distance then reduced by it, so the corners turn round
// while the straight sides stay at hx and hy. A `round` equal to hy gives a bar with half-circle
// ends.
float box(P p, P c, float hx, float hy, float round = 0) {
  float qx = std::fabs(p.x - c.x) - hx + round, qy = std::fabs(p.y - c.y) - hy + round;
  return std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f)) +
         std::min(std::max(qx, qy), 0.0f) - round;
}
// h is how far along a to b the nearest point lies; clamping it to 0..1 gives round caps at both
// ends. w is half the thickness. The ends must differ, since the squared length is the divisor.
float segment(P p, P a, P b, float w) {
  P pa = p - a, ba = b - a;
  float h = std::clamp((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.0f, 1.0f);
  return len({pa.x - ba.x * h, pa.y - ba.y * h}) - w;
}
float polygon(P p, std::initializer_list<P> corners) {
  return polygon_distance(p, {corners.begin(), corners.size()});
}
// Five points round an inner radius of 0.42 r, the first straight up.
float star(P p, P c, float r) {
  std::array<Point2, 10> v{};
  for (std::size_t i = 0; i < v.size(); ++i) {
    float a = kTau * static_cast<float>(i) / 10 + 1.5708f;
    float k = i % 2 == 0 ? r : 0.42f * r;
    v[i] = {c.x + k * std::cos(a), c.y + k * std::sin(a)};
  }
  return polygon_distance(p, v);
}

struct Rgb {
  float r, g, b;
};

// Holds RGBA as floats with straight alpha, starting fully transparent. Staying in floats until
// picture() keeps rounding errors from building up over several fills.
class Canvas {
 public:
  explicit Canvas(int size) : size_(size), px_(static_cast<std::size_t>(size * size * 4), 0.0f) {}
  // Calls the distance function once for each pixel, 16384 times at size 128, so joining parts in
  // one function is cheaper than filling them apart. It also blends their shared edges once
  // instead of twice.
  void fill(const std::function<float(P)>& sdf, Rgb c, float alpha = 1) {
    // One pixel's width in picture units, as the picture is 2 units across: 0.015625 at size 128.
    float aa = 2.0f / static_cast<float>(size_);
    for (int y = 0; y < size_; ++y)
      for (int x = 0; x < size_; ++x) {
        // Samples at the pixel's centre and flips y, because rows run downwards while the shapes
        // have y up. At size 128 the first pixel is (-0.9921875, 0.9921875).
        P p{(static_cast<float>(x) + 0.5f) / static_cast<float>(size_) * 2 - 1,
            1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(size_) * 2};
        // Coverage is one half on the outline, full from half a pixel inside and zero from half a
        // pixel outside, which smooths the edge. `alpha` then scales it.
        float cover = std::clamp(0.5f - sdf(p) / aa, 0.0f, 1.0f) * alpha;
        if (cover <= 0) continue;
        float* d = &px_[static_cast<std::size_t>((y * size_ + x) * 4)];
        // Straight-alpha "over".
        float out_a = cover + d[3] * (1 - cover);
        for (int k = 0; k < 3; ++k) {
          float src = k == 0 ? c.r : k == 1 ? c.g : c.b;
          // Dividing by the resulting alpha keeps the colour unmixed with the empty background: on
          // a transparent pixel a cover of 0.5 stores the full colour with alpha 0.5, so edges get
          // no dark fringe. White at 0.5 over opaque black gives grey 0.5 with alpha 1.
          d[k] = out_a > 0 ? (src * cover + d[k] * d[3] * (1 - cover)) / out_a : 0;
        }
        d[3] = out_a;
      }
  }
  Picture picture() const {
    Picture pic{size_, size_, {}};
    pic.rgba.reserve(px_.size());
    for (float v : px_)
      pic.rgba.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)));
    return pic;
  }

 private:
  int size_;
  std::vector<float> px_;
};

const Rgb kWhite{1, 1, 1}, kDark{0.15f, 0.12f, 0.1f}, kGold{1.0f, 0.8f, 0.15f},
    kGoldDark{0.85f, 0.55f, 0.05f};
const Rgb kFace{1.0f, 0.84f, 0.25f}, kRed{0.9f, 0.2f, 0.2f};

void face(Canvas& c) {
  c.fill([](P p) { return circle(p, {0, 0}, 0.92f); }, kGoldDark);
  c.fill([](P p) { return circle(p, {0, 0.02f}, 0.86f); }, kFace);
}

void speaker(Canvas& c) {
  c.fill(
      [](P p) {
        return polygon(p, {{-0.7f, -0.25f},
                           {-0.35f, -0.25f},
                           {0.05f, -0.65f},
                           {0.05f, 0.65f},
                           {-0.35f, 0.25f},
                           {-0.7f, 0.25f}});
      },
      kWhite);
}

// Returns false, with the canvas still untouched, for a name it does not know. Exact names and
// prefixes are tested in turn, so a new name starting with a listed prefix needs its branch ahead
// of that prefix's.
bool paint(Canvas& c, std::string_view name) {
  if (name == "circle") {
    c.fill([](P p) { return circle(p, {0, 0}, 0.95f); }, kWhite);
  } else if (name == "star") {
    c.fill([](P p) { return star(p, {0, -0.05f}, 0.95f); }, kGold);
  } else if (name == "coin" || name == "cash") {
    c.fill([](P p) { return circle(p, {0, 0}, 0.92f); }, kGoldDark);
    c.fill([](P p) { return circle(p, {0, 0.03f}, 0.8f); }, kGold);
    c.fill([](P p) { return star(p, {0, 0}, 0.5f); }, {1, 0.93f, 0.55f});
  } else if (name == "lock") {
    c.fill(
        [](P p) {
          // Adding 10 below y = 0.2 pushes those points far outside, leaving the upper half of the
          // ring as the shackle's arch. The two segments carry it down, and the body painted after
          // them hides their lower ends.
          return ring(p, {0, 0.2f}, 0.38f, 0.1f) + (p.y < 0.2f ? 1.0f : 0.0f) * 10;
        },
        {0.8f, 0.8f, 0.85f});
    c.fill([](P p) { return segment(p, {-0.38f, 0.2f}, {-0.38f, -0.1f}, 0.1f); }, {0.8f, 0.8f, 0.85f});
    c.fill([](P p) { return segment(p, {0.38f, 0.2f}, {0.38f, -0.1f}, 0.1f); }, {0.8f, 0.8f, 0.85f});
    c.fill([](P p) { return box(p, {0, -0.4f}, 0.62f, 0.45f, 0.12f); }, kGold);
    c.fill(
        [](P p) {
          return std::min(circle(p, {0, -0.32f}, 0.12f), box(p, {0, -0.5f}, 0.05f, 0.16f));
        },
        kDark);
  } else if (name == "sound_on") {
    speaker(c);
    // The max() with 0.15 - p.x drops what lies left of x = 0.15, so only the arc on the speaker's
    // open side remains.
    c.fill([](P p) { return std::max(ring(p, {0.05f, 0}, 0.35f, 0.07f), 0.15f - p.x); }, kWhite);
    c.fill([](P p) { return std::max(ring(p, {0.05f, 0}, 0.62f, 0.07f), 0.25f - p.x); }, kWhite);
  } else if (name == "sound_off") {
    speaker(c);
    c.fill(
        [](P p) {
          return std::min(segment(p, {0.3f, -0.3f}, {0.8f, 0.3f}, 0.08f),
                          segment(p, {0.3f, 0.3f}, {0.8f, -0.3f}, 0.08f));
        },
        kRed);
  } else if (name == "arrow_left" || name == "arrow_right") {
    // Mirrors the one chevron: its tip is at x = -0.3 for the left arrow and 0.3 for the right.
    float s = name == "arrow_left" ? 1.0f : -1.0f;
    c.fill(
        [s](P p) {
          return std::min(segment(p, {0.35f * s, 0.6f}, {-0.3f * s, 0}, 0.14f),
                          segment(p, {-0.3f * s, 0}, {0.35f * s, -0.6f}, 0.14f));
        },
        kWhite);
  } else if (name == "play" || name == "next") {
    // Taking 0.06 off the distance swells the triangle by that much and rounds its corners. The
    // bar of "next" begins at x = 0.64, so it joins the tip.
    c.fill([](P p) { return polygon(p, {{-0.45f, -0.65f}, {0.65f, 0}, {-0.45f, 0.65f}}) - 0.06f; }, kWhite);
    if (name == "next") c.fill([](P p) { return box(p, {0.72f, 0}, 0.08f, 0.62f); }, kWhite);
  } else if (name == "pause") {
    c.fill(
        [](P p) {
          return std::min(box(p, {-0.28f, 0}, 0.14f, 0.6f, 0.05f), box(p, {0.28f, 0}, 0.14f, 0.6f, 0.05f));
        },
        kWhite);
  } else if (name == "home") {
    c.fill([](P p) { return polygon(p, {{-0.8f, 0.05f}, {0.8f, 0.05f}, {0, 0.75f}}) - 0.04f; }, kWhite);
    c.fill(
        [](P p) {
          // The negated box cuts the doorway. It reaches down to -0.78, just past the wall's foot
          // at -0.77, so no white line is left across the threshold.
          return std::max(box(p, {0, -0.35f}, 0.55f, 0.42f), -box(p, {0, -0.5f}, 0.15f, 0.28f));
        },
        kWhite);
  } else if (name == "restart") {
    c.fill(
        [](P p) {
          // The second term removes the ring's lower left quarter. Left of x = 0.05 a point
          // survives only when ten times its height outweighs its distance from that line: (-0.55,
          // 0.1) gives 0.6 - 1 = -0.4 and stays, (-0.55, -0.1) gives 0.6 and goes.
          return std::max(ring(p, {0, 0}, 0.55f, 0.12f), -(p.x - 0.05f) * 1 - std::max(0.0f, p.y) * 10);
        },
        kWhite);
    c.fill([](P p) { return polygon(p, {{-0.05f, 0.35f}, {0.4f, 0.58f}, {-0.05f, 0.85f}}); }, kWhite);
  } else if (name == "close") {
    c.fill(
        [](P p) {
          return std::min(segment(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.13f),
                          segment(p, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.13f));
        },
        kWhite);
  } else if (name == "check") {
    c.fill(
        [](P p) {
          return std::min(segment(p, {-0.6f, 0}, {-0.15f, -0.45f}, 0.13f),
                          segment(p, {-0.15f, -0.45f}, {0.65f, 0.5f}, 0.13f));
        },
        kWhite);
  } else if (name == "crown") {
    c.fill(
        [](P p) {
          return polygon(p, {{-0.8f, -0.5f},
                             {0.8f, -0.5f},
                             {0.9f, 0.45f},
                             {0.4f, 0.0f},
                             {0, 0.65f},
                             {-0.4f, 0.0f},
                             {-0.9f, 0.45f}});
        },
        kGold);
    c.fill([](P p) { return box(p, {0, -0.6f}, 0.8f, 0.12f, 0.04f); }, kGoldDark);
  } else if (name == "runner") {
    // Mid-stride, leaning into the run, facing right.
    c.fill(
        [](P p) {
          // Each limb is two segments sharing an end point, so the round caps close the knee or
          // elbow. Moving a joint means changing both segments.
          const float limbs = std::min({segment(p, {-0.02f, -0.05f}, {0.28f, -0.42f}, 0.09f),
                                        segment(p, {0.28f, -0.42f}, {0.2f, -0.85f}, 0.08f),
                                        segment(p, {-0.02f, -0.05f}, {-0.3f, -0.35f}, 0.09f),
                                        segment(p, {-0.3f, -0.35f}, {-0.62f, -0.5f}, 0.08f),
                                        segment(p, {0.2f, 0.45f}, {0.45f, 0.2f}, 0.07f),
                                        segment(p, {0.45f, 0.2f}, {0.68f, 0.38f}, 0.065f),
                                        segment(p, {0.12f, 0.45f}, {-0.18f, 0.25f}, 0.07f),
                                        segment(p, {-0.18f, 0.25f}, {-0.32f, -0.02f}, 0.065f)});
          return std::min(
              {circle(p, {0.3f, 0.74f}, 0.17f), segment(p, {0.17f, 0.48f}, {-0.02f, -0.05f}, 0.14f), limbs});
        },
        kWhite);
  } else if (name == "hand") {
    // A fist pointing one finger up, the thumb at its side; a dark rim keeps it on the white levels.
    const auto hand = [](P p) {
      return std::min({box(p, {0.05f, -0.4f}, 0.42f, 0.42f, 0.22f),
                       segment(p, {-0.1f, -0.1f}, {-0.1f, 0.72f}, 0.14f),
                       segment(p, {-0.38f, -0.3f}, {-0.6f, 0.02f}, 0.11f)});
    };
    // The same outline swollen by 0.07 goes down first, and the white one over it leaves that
    // margin as the rim. The fingertip then ends at 0.72 + 0.14 + 0.07 = 0.93, still inside the
    // picture.
    c.fill([hand](P p) { return hand(p) - 0.07f; }, kDark);
    c.fill(hand, kWhite);
    c.fill(
        [](P p) {
          return std::min({segment(p, {0.1f, -0.02f}, {0.1f, -0.2f}, 0.025f),
                           segment(p, {0.3f, -0.02f}, {0.3f, -0.2f}, 0.025f)});
        },
        kDark);
  } else if (name == "press_ring") {
    // The wider band shows 0.05 beyond the white one on both sides, at half opacity.
    c.fill([](P p) { return ring(p, {0, 0}, 0.8f, 0.13f); }, kDark, 0.5f);
    c.fill([](P p) { return ring(p, {0, 0}, 0.8f, 0.08f); }, kWhite);
  } else if (name == "emoji_happy") {
    face(c);
    c.fill(
        [](P p) {
          return std::min(circle(p, {-0.3f, 0.25f}, 0.11f), circle(p, {0.3f, 0.25f}, 0.11f));
        },
        kDark);
    // Keeps the part of the ring below y = -0.1, an arc that curves up at its ends: a smile. The
    // sad face keeps the top of a lower ring instead, which curves down.
    c.fill([](P p) { return std::max(ring(p, {0, 0.05f}, 0.45f, 0.07f), p.y + 0.1f); }, kDark);
  } else if (name == "emoji_sad") {
    face(c);
    c.fill(
        [](P p) {
          return std::min(circle(p, {-0.3f, 0.25f}, 0.11f), circle(p, {0.3f, 0.25f}, 0.11f));
        },
        kDark);
    c.fill([](P p) { return std::max(ring(p, {0, -0.65f}, 0.38f, 0.07f), -0.45f - p.y); }, kDark);
    c.fill([](P p) { return circle(p, {0.42f, 0.0f}, 0.09f); }, {0.35f, 0.65f, 1.0f});
  } else if (name == "emoji_angry") {
    face(c);
    c.fill(
        [](P p) {
          return std::min(segment(p, {-0.5f, 0.5f}, {-0.15f, 0.35f}, 0.06f),
                          segment(p, {0.5f, 0.5f}, {0.15f, 0.35f}, 0.06f));
        },
        kDark);
    c.fill(
        [](P p) {
          return std::min(circle(p, {-0.3f, 0.18f}, 0.1f), circle(p, {0.3f, 0.18f}, 0.1f));
        },
        kDark);
    c.fill([](P p) { return box(p, {0, -0.4f}, 0.35f, 0.06f, 0.05f); }, kDark);
  } else if (name == "emoji_shock") {
    face(c);
    c.fill(
        [](P p) {
          return std::min(circle(p, {-0.3f, 0.25f}, 0.14f), circle(p, {0.3f, 0.25f}, 0.14f));
        },
        kDark);
    c.fill([](P p) { return circle(p, {0, -0.35f}, 0.2f); }, kDark);
  } else if (name == "emoji_dizzy") {
    face(c);
    for (float sx : {-0.3f, 0.3f})
      c.fill(
          [sx](P p) {
            return std::min(segment(p, {sx - 0.13f, 0.13f}, {sx + 0.13f, 0.39f}, 0.05f),
                            segment(p, {sx - 0.13f, 0.39f}, {sx + 0.13f, 0.13f}, 0.05f));
          },
          kDark);
    c.fill([](P p) { return ring(p, {0, -0.38f}, 0.15f, 0.06f); }, kDark);
    c.fill([](P p) { return star(p, {0.62f, 0.7f}, 0.25f); }, kGold);
  } else if (name.starts_with(kPropsPrefix)) {
    // A runner's card in the store: dearer runners earn more stars, out of four.
    int stars = std::clamp(std::atoi(std::string(name.substr(kPropsPrefix.size())).c_str()) + 1, 1, 4);
    // The number after the prefix plus one is the star count, held to 1..4: 0 gives one star, 3
    // and anything higher give four. A suffix without digits reads as 0, so it still draws a
    // one-star card.
    c.fill([](P p) { return box(p, {0, 0}, 0.95f, 0.95f, 0.15f); }, {0.16f, 0.2f, 0.32f});
    for (int i = 0; i < 4; ++i) {
      float x = -0.66f + 0.44f * static_cast<float>(i);
      c.fill([x](P p) { return star(p, {x, 0.3f}, 0.2f); }, i < stars ? kGold : Rgb{0.4f, 0.42f, 0.5f});
    }
    c.fill([](P p) { return box(p, {0, -0.35f}, 0.75f, 0.1f, 0.1f); }, {0.4f, 0.42f, 0.5f});
    c.fill(
        [stars](P p) {
          // Centre and half width grow together, so the left end stays at -0.75 while each star
          // adds 0.375 of length. One star ends the bar at -0.375; four end it at 0.75, filling
          // the grey track.
          return box(p, {-0.75f + 0.1875f * static_cast<float>(stars), -0.35f},
                     0.1875f * static_cast<float>(stars), 0.1f, 0.1f);
        },
        {0.3f, 0.85f, 0.4f});
  } else if (name.starts_with("marker_")) {
    // The progress bar's pins: a white body (the image's colour tints it) in a dark rim that shows on
    // light and dark skies alike, each runner's its own shape.
    std::function<float(P)> body;
    // An unknown marker returns before any fill, as an unknown name does.
    if (name == "marker_star")
      body = [](P p) { return star(p, {0, -0.06f}, 0.8f); };
    else if (name == "marker_diamond")
      body = [](P p) { return polygon(p, {{0, 0.78f}, {0.7f, 0}, {0, -0.78f}, {-0.7f, 0}}); };
    else if (name == "marker_triangle")
      body = [](P p) { return polygon(p, {{0, 0.75f}, {0.78f, -0.6f}, {-0.78f, -0.6f}}); };
    else if (name == "marker_disc")
      body = [](P p) { return circle(p, {0, 0}, 0.7f); };
    else
      return false;
    // Capturing `body` by reference works because fill() has finished calling the function when it
    // returns. The 0.16 swell must stay within the picture: the diamond's tip reaches 0.94.
    c.fill([&body](P p) { return body(p) - 0.16f; }, kDark);
    c.fill(body, kWhite);
  } else if (name == "ad_picture") {
    // A test creative's picture: a sun over two hills.
    c.fill([](P p) { return circle(p, {0.45f, 0.45f}, 0.22f); }, {1, 0.85f, 0.3f});
    c.fill(
        [](P p) {
          return polygon(p, {{-1, -0.6f}, {-0.3f, 0.35f}, {0.1f, -0.1f}, {0.5f, 0.2f}, {1, -0.6f}});
        },
        {0.3f, 0.65f, 0.35f});
    // The strip's top edge is at -0.6, exactly where the hills' base ends, so no gap shows between
    // them.
    c.fill([](P p) { return box(p, {0, -0.8f}, 1, 0.2f); }, {0.2f, 0.5f, 0.25f});
  } else if (name == "video") {
    c.fill([](P p) { return box(p, {0, 0}, 0.95f, 0.7f, 0.1f); }, {0.08f, 0.08f, 0.12f});
    // A quarter-opaque white lifts the panel's 0.08 red and green to 0.31 and leaves its alpha at
    // 1.
    c.fill([](P p) { return circle(p, {0, 0}, 0.35f); }, {1, 1, 1}, 0.25f);
    c.fill([](P p) { return polygon(p, {{-0.12f, -0.2f}, {0.22f, 0}, {-0.12f, 0.2f}}); }, kWhite);
  } else {
    return false;
  }
  return true;
}

}  // namespace

// A canvas is allocated even for an unknown name, and nothing is remembered between calls, so a
// caller that needs a picture again should keep the result.
std::optional<Picture> draw_picture(std::string_view name, int size) {
  Canvas canvas(size);
  if (!paint(canvas, name)) return std::nullopt;
  return canvas.picture();
}

}  // namespace ps

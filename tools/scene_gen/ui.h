// Screen elements for the scene generators: panels, buttons, labels and pictures on the 1280×720 layout.
#pragma once

#include <optional>
#include <string>

#include "tools/scene_gen/scene_obj.h"

namespace ps::gen {

struct Spot {
  Vec3 anchor{0.5f, 0.5f, 0};  // share of the screen, (0, 0) bottom-left
  Vec3 offset{};               // reference pixels from the anchor
  Vec3 size{200, 80, 0};       // reference pixels
};

// Where an element goes: on the 1280×720 layout, and in a window taller than wide on the 720×1280 one
// (no tall spot: the wide place serves there too).
struct Place {
  Place(Vec3 a = {0.5f, 0.5f, 0}, Vec3 o = {}, Vec3 s = {200, 80, 0}, std::optional<Spot> t = std::nullopt)
      : anchor(a), offset(o), size(s), tall(t) {}
  Vec3 anchor;
  Vec3 offset;
  Vec3 size;
  std::optional<Spot> tall;
};

// A place with its tall spot.
inline Place both(Spot wide, Spot tall) {
  return {wide.anchor, wide.offset, wide.size, tall};
}

// A UiRect component at a place, with a backdrop when alpha > 0.
Json rect(const Place& at, Vec3 colour = {}, float alpha = 0);

inline constexpr Vec3 kPanelColour{0.08f, 0.1f, 0.16f};
inline constexpr Vec3 kButtonColour{0.95f, 0.6f, 0.15f};
inline constexpr Vec3 kCardColour{0.1f, 0.13f, 0.24f};

// A full-screen panel with a backdrop of the given opacity (0: none).
Obj panel(const std::string& name, bool active, float backdrop);
// A button with a caption; `clicks` is the list of calls made on a click.
Obj button(const std::string& name, Place at, const std::string& caption, Json clicks);
// A line of text; `align` "left" or "right" keeps it to that side of its rectangle, else it is centred.
Obj label(const std::string& name, Place at, const std::string& text, float font_size,
          const std::string& align = "");
// A picture; a colour other than white tints it.
Obj picture(const std::string& name, Place at, const std::string& sprite, Vec3 colour = {1, 1, 1});

}  // namespace ps::gen

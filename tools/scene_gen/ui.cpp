/*
 * Turns places, captions and sprites into Obj trees for the screen elements. Each builder starts
 * from rect(), which writes the UiRect, and then adds the components that draw or react. The
 * caller gets an unfinished Obj and can still chain more components or children onto it.
 */
#include "tools/scene_gen/ui.h"

namespace ps::gen {

Json rect(const Place& at, Vec3 colour, float alpha) {
  Json r = comp("UiRect", {{"anchor", at.anchor}, {"offset", at.offset}, {"size", at.size}});
  // With alpha 0 the colour is dropped too, so passing a colour alone draws no backdrop.
  if (alpha > 0) {
    r.set("colour", colour);
    r.set("alpha", alpha);
  }
  // Without a tall spot the tall_ fields are left out altogether.
  if (at.tall) {
    r.set("tall_anchor", at.tall->anchor);
    r.set("tall_offset", at.tall->offset);
    r.set("tall_size", at.tall->size);
  }
  return r;
}

Obj panel(const std::string& name, bool active, float backdrop) {
  Obj o(name);
  // The flag is written only when false; an active panel carries no "active" field.
  if (!active) o.active(false);
  o.add(rect({{0.5f, 0.5f, 0}, {}, {1280, 720, 0}}, kPanelColour, backdrop));
  return o;
}

Obj button(const std::string& name, Place at, const std::string& caption, Json clicks) {
  Obj o(name);
  o.add(rect(at))
      .add(comp("Image", {{"colour", kButtonColour}}))
      .add(comp("TextLabel", {{"text", caption}, {"font_size", 30}}))
      .add(comp("Button", {{"on_click", std::move(clicks)}}));
  return o;
}

Obj label(const std::string& name, Place at, const std::string& text, float font_size,
          const std::string& align) {
  Json t = comp("TextLabel", {{"text", text}, {"font_size", font_size}});
  if (!align.empty()) t.set("align", align);
  Obj o(name);
  o.add(rect(at)).add(std::move(t));
  return o;
}

Obj picture(const std::string& name, Place at, const std::string& sprite, Vec3 colour) {
  Obj o(name);
  Json img = comp("Image", {{"sprite", sprite}});
  // White is the untinted case, so it adds no field.
  if (colour.x != 1 || colour.y != 1 || colour.z != 1) img.set("colour", colour);
  o.add(rect(at)).add(std::move(img));
  return o;
}

}  // namespace ps::gen

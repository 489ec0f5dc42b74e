/*
 * Builds the options panel as one tree of objects: a card, a title, rows of buttons and labels,
 * and the component that works them. Each button's press calls that component by the panel's name
 * and then plays the caller's click. The component in turn is given the rows' paths, so object
 * names and paths must agree.
 */
#include "tools/scene_gen/options_card.h"

#include "tools/scene_gen/ui.h"

namespace ps::gen {

namespace {

const char* const kPanel = "optionspanel";
// One column of rows: the title, two volumes, four switches and Back.
constexpr int kRows = 8;
constexpr float kRowStep = 70, kTallRowStep = 86;
constexpr float kCardWidth = 440, kTallCardWidth = 640;

}  // namespace

Obj options_panel(const std::string& from, float backdrop, const Json& click, CardSpot at) {
  auto op = [&](const std::string& name) { return Json::array({call(kPanel, "OptionsPanel", name), click}); };
  // Row i's place, `dx` across from the column's middle, sized `w` wide (`tall_w` upright).
  auto row = [&](int i, float dx, float w, float tall_w) {
    // Rows are centred on at.y: row 0 sits 245 above it and row 7 245 below, inside a card 580
    // high.
    const float y = at.y + (kRows - 1) * kRowStep / 2 - float(i) * kRowStep;
    const float tall_y = at.tall_top - 48 - float(i) * kTallRowStep;
    // Upright, the offset grows with the card: 165 across becomes 240.
    return both({{0.5f, 0.5f, 0}, {at.x + dx, y, 0}, {w, 60, 0}},
                {{0.5f, 0.5f, 0}, {dx * kTallCardWidth / kCardWidth, tall_y, 0}, {tall_w, 76, 0}});
  };
  Obj p = panel(kPanel, false, backdrop);
  Obj card("card");
  const float height = kRows * kRowStep + 20, tall_height = kRows * kTallRowStep + 10;
  card.add(
      rect(both({{0.5f, 0.5f, 0}, {at.x, at.y, 0}, {kCardWidth, height, 0}},
                {{0.5f, 0.5f, 0}, {0, at.tall_top - tall_height / 2, 0}, {kTallCardWidth, tall_height, 0}}),
           kCardColour, 0.92f));
  p.child(std::move(card)).child(label("title", row(0, 0, 400, 600), "Options", 44));
  // Row 0 is the title; the count ends at 7 for Back, so a new row needs kRows raised too.
  int i = 1;
  for (const std::string name : {"music", "effects"}) {
    p.child(button(name + "_down", row(i, -165, 70, 110), "-", op(name + "_down")))
        .child(label(name, row(i, 0, 250, 340), "", 30))
        .child(button(name + "_up", row(i, 165, 70, 110), "+", op(name + "_up")));
    ++i;
  }
  for (const std::string name : {"vibration", "fullscreen", "reduced_motion", "larger_text"})
    p.child(button(name, row(i++, 0, 390, 560), "", op("toggle_" + name)));
  p.child(button("optionsback", row(i, 0, 220, 280), "Back", op("close")));
  Json panel_comp = comp("OptionsPanel", {{"from", from}});
  for (const char* name : {"music", "effects", "vibration", "fullscreen", "reduced_motion", "larger_text"})
    panel_comp.set(name, std::string(kPanel) + "/" + name);
  p.add(std::move(panel_comp));
  return p;
}

}  // namespace ps::gen

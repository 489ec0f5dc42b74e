/*
 * Builds the menu scene as a list of root objects and returns it as serialised text. Nothing here
 * runs the menu: components get their settings as key and value pairs, and buttons get lists of
 * calls that name a target object, a component and an operation. Objects refer to each other by
 * path strings such as "storepanel/buy", so a name given to an object must match each path that
 * mentions it, and renaming one means changing both. The panel functions build the screens, the
 * stage functions the 3D sets behind some of them, and menu_scene joins them with the manager, the
 * store's camera and the runner models. Most places are given twice, for a wide and for an upright
 * window.
 */
#include <cmath>
#include <string>

#include "tools/scene_gen/level_design.h"
#include "tools/scene_gen/options_card.h"
#include "tools/scene_gen/runners.h"
#include "tools/scene_gen/scenes.h"
#include "tools/scene_gen/themes.h"
#include "tools/scene_gen/ui.h"

namespace ps::gen {

namespace {

// With 51 levels this gives six rows, the last holding six buttons (51 - 5 * 9); six to a row
// gives nine rows, the last holding three (51 - 8 * 6).
constexpr int kLevelColumns = 9;
// Upright, six to a row: nine rows fill a tall screen.
constexpr int kTallLevelColumns = 6;
// Buy and Select share one place.
const Spot kBuyTall{{0.5f, 0, 0}, {0, 200, 0}, {360, 96, 0}};
// Serves both as the name of the root object that carries MenuManager and as the prefix of the
// paths to its "music" and "click" children.
const char* const kManager = "menumanager";

// A menu click: the operations, then the click sound.
Json clicks(Json::Items calls) {
  // Appended last so that the sound follows the operations in the list. The list is taken by
  // value, so callers can hand over a temporary and the addition stays local.
  calls.push_back(call(std::string(kManager) + "/click", "AudioSource", "play"));
  return Json::array(std::move(calls));
}
// Names an operation without an argument on the manager. The level buttons spell out their own
// call instead, because load_level also takes the level's index.
Json menu_op(const std::string& op) {
  return call(kManager, "MenuManager", op);
}
// Targets the panel itself, since store_panel puts the CarSelection component on the panel's root
// and not on a child.
Json store_op(const std::string& op) {
  return call("storepanel", "CarSelection", op);
}

// Paths of the runners that menu_stage builds, in kRunners order. The main panel and the exit
// panel both hand this list to their PanelStage, so the stage's name, the runners' names and this
// prefix have to change together.
Json menu_runners() {
  Json runners = Json::array();
  for (int i = 0; i < kRunnerCount; ++i) runners.push("menu_stage/runner_" + std::to_string(i));
  return runners;
}

// The main menu's backdrop: a stretch of a park level's start with the selected runner idling on the track,
// right of the buttons in a wide window; its camera comes before the store's in the scene, so it is the one
// drawn while the stage shows. Only the runner's breathing moves, so the view is drawn anew about ten times
// a second (a period a little under six 60 Hz frames).
Obj menu_stage() {
  const Theme& park = theme_for(0);
  Obj stage("menu_stage");
  Obj camera("camera");
  // The runner stands 3 to the right of this camera and 5.3 in front of it, which is atan(3 /
  // 5.3), or about 29.5 degrees, off the straight view. The tall_yaw of 29 therefore brings the
  // runner close to the middle of an upright window. Moving the runner or the camera calls for a
  // new angle.
  camera.pos({0, 1.5f, -5})
      .rot({4, 0, 0})
      .add(comp("Camera", {{"fov", 50},
                           {"background", park.sky},
                           {"tall_fov", 64},
                           {"tall_tilt", 5.6f},
                           {"tall_yaw", 29},
                           {"redraw_period", 0.09f}}));
  stage.child(std::move(camera));
  // Adds straight to the stage, with `at` as the centre of the cube, so a slab's top lies at at.y
  // plus half of size.y.
  auto slab = [&](const std::string& name, Vec3 at, Vec3 size, Vec3 colour) {
    Obj o(name);
    o.pos(at).scale(size).add(comp("MeshRenderer", {{"shape", "cube"}, {"colour", colour}}));
    stage.child(std::move(o));
  };
  // The tops are stepped to keep flat surfaces from sharing a height and flickering: ground at 0
  // (-0.05 + 0.05), track at 0.02, edges and start line at 0.03.
  slab("ground", {0, -0.05f, 50}, {160, 0.1f, 140}, park.ground);
  slab("track", {1.5f, 0.01f, 50}, {6, 0.02f, 120}, park.track);
  // The track spans x from -1.5 to 4.5 (1.5 plus or minus 3), so the edge strips, centred 0.05
  // inside those limits, cover its borders.
  slab("edge_left", {-1.45f, 0.02f, 50}, {0.12f, 0.02f, 120}, park.edge);
  slab("edge_right", {4.45f, 0.02f, 50}, {0.12f, 0.02f, 120}, park.edge);
  slab("start_line", {1.5f, 0.02f, 0.9f}, {6, 0.02f, 0.3f}, park.edge);
  const Vec3 trees[] = {{-5, 0, 9}, {-9, 0, 18}, {-4.5f, 0, 28}, {9, 0, 7}, {12, 0, 17}, {8.5f, 0, 30}};
  // The bound is the length of trees. One tree can come back as several objects, and each of them
  // becomes a child of the stage.
  for (int i = 0; i < 6; ++i) {
    float radius = 0;
    for (Obj& piece :
         scenery_prop(park.scenery, "tree_" + std::to_string(i), trees[i], 0.2f * float(i % 4), i, &radius))
      stage.child(std::move(piece));
  }
  // All the runners share one spot, just short of the start line, so they start inactive; two
  // active at once would stand inside each other. The yaw of 210 is a half turn plus 30 degrees,
  // which matches the 29.5 degrees at which the camera sees them, so the runner faces the viewer.
  for (int i = 0; i < kRunnerCount; ++i) {
    Obj runner("runner_" + std::to_string(i));
    runner.active(false)
        .pos({3, 0, 0.3f})
        .rot({0, 210, 0})
        .scale({1.4f, 1.4f, 1.4f})
        .add(figure(kRunners[i].colour, i));
    stage.child(std::move(runner));
  }
  return stage;
}

// Where the store's models wait, off to the right of the view, at the height of the podium's top.
constexpr Vec3 kParked{6, 0.4f, 2};

// The store's set, shown with the store: the shown runner turns on a podium in a pool of light on a wide
// floor, two lamps behind it; the runner's shadow falls on the podium.
Obj store_stage() {
  Obj stage("store_stage");
  // The menu's own stage is left active, so just one of the two sets is up when the scene starts.
  stage.active(false);
  // For a cylinder size.y is half the height, unlike a cube: the podium, centred at 0.2 with a
  // size of 0.2, reaches from the floor at 0 to 0.4, the height at which the models stand.
  auto piece = [&](const std::string& name, const char* shape, Vec3 at, Vec3 size, Vec3 colour) {
    Obj o(name);
    o.pos(at).scale(size).add(comp("MeshRenderer", {{"shape", shape}, {"colour", colour}}));
    stage.child(std::move(o));
  };
  piece("floor", "cylinder", {0, -0.02f, 4}, {40, 0.02f, 40}, {0.36f, 0.42f, 0.58f});
  piece("light_pool", "cylinder", {0, 0.005f, 0}, {5.6f, 0.01f, 5.6f}, {0.5f, 0.55f, 0.68f});
  piece("podium", "cylinder", {0, 0.2f, 0}, {3, 0.2f, 3}, {0.2f, 0.24f, 0.38f});
  // Slightly wider than the podium (3.12 against 3) and topping out at 0.36, so it shows as a band
  // just below the rim and leaves the standing surface clear.
  piece("podium_trim", "cylinder", {0, 0.33f, 0}, {3.12f, 0.03f, 3.12f}, {0.95f, 0.72f, 0.2f});
  for (float side : {-1.0f, 1.0f}) {
    const std::string name = side < 0 ? "lamp_left" : "lamp_right";
    // The post reaches from 0 to 2.5 and the globe from 2.4 to 2.9, so the two overlap and no gap
    // shows between them.
    piece(name + "_post", "cylinder", {side * 4, 1.25f, 4}, {0.12f, 1.25f, 0.12f}, {0.25f, 0.27f, 0.32f});
    piece(name + "_light", "sphere", {side * 4, 2.65f, 4}, {0.5f, 0.5f, 0.5f}, {1, 0.95f, 0.75f});
  }
  // Bare markers that carry a position and no component. CarSelection gets both by path: point1 is
  // where the models are parked, point2 the middle of the podium's top. A change to the podium's
  // height has to be carried into point2 and kParked.
  Obj park("point1"), show("point2");
  park.pos(kParked);
  show.pos({0, 0.4f, 0});
  // Over the displayed model's head.
  Obj confetti("cheer_confetti");
  confetti.pos({0, 3.2f, 0}).add(comp("ParticleEffect", {{"effect", "confetti"}, {"duration", 1.6f}}));
  stage.child(std::move(park)).child(std::move(show)).child(std::move(confetti));
  return stage;
}

// Over the stage: upright, the runner stands in the band between the title and Play.
Obj main_panel() {
  Obj p = panel("menupanel", true, 0);
  p.add(comp("PanelStage", {{"stage", "menu_stage"}, {"runners", menu_runners()}}));
  // Button and caption name the same object because a button carries its own text. StoreHints does
  // likewise with the buy button.
  p.add(comp("NextRace",
             {{"manager", kManager}, {"button", "menupanel/race_next"}, {"caption", "menupanel/race_next"}}));
  p.child(label("title", both({{0.5f, 0.8f, 0}, {}, {720, 140, 0}}, {{0.5f, 0.85f, 0}, {}, {700, 150, 0}}),
                "PATHSPRINT", 96))
      .child(button(
          "play",
          both({{0.5f, 0.5f, 0}, {0, 40, 0}, {360, 100, 0}}, {{0.5f, 0.5f, 0}, {0, -140, 0}, {420, 110, 0}}),
          "Play", clicks({menu_op("play")})))
      .child(button(
          "race_next",
          both({{0.5f, 0.5f, 0}, {0, -65, 0}, {300, 76, 0}}, {{0.5f, 0.5f, 0}, {0, -250, 0}, {380, 86, 0}}),
          "Race level 1", clicks({call("menupanel", "NextRace", "go")})))
      .child(button("more",
                    both({{0.5f, 0.5f, 0}, {-200, -175, 0}, {240, 80, 0}},
                         {{0.5f, 0.5f, 0}, {0, -350, 0}, {340, 80, 0}}),
                    "More games", clicks({menu_op("more")})))
      .child(button("rate",
                    both({{0.5f, 0.5f, 0}, {200, -175, 0}, {240, 80, 0}},
                         {{0.5f, 0.5f, 0}, {0, -445, 0}, {340, 80, 0}}),
                    "Rate us", clicks({menu_op("rate")})))
      .child(button("privacy",
                    both({{0, 0, 0}, {150, 60, 0}, {240, 70, 0}}, {{0, 0, 0}, {140, 120, 0}, {240, 80, 0}}),
                    "Privacy", clicks({menu_op("privacy")})))
      .child(button("exit",
                    both({{1, 0, 0}, {-150, 60, 0}, {240, 70, 0}}, {{1, 0, 0}, {-140, 120, 0}, {240, 80, 0}}),
                    "Exit", clicks({menu_op("exit")})))
      .child(
          button("options",
                 both({{1, 1, 0}, {-230, -70, 0}, {180, 70, 0}}, {{1, 1, 0}, {-230, -70, 0}, {190, 80, 0}}),
                 "Options", clicks({call("optionspanel", "OptionsPanel", "open")})));
  // Built from a picture with a Button added, as the face is an image and not a text. It starts
  // with "sound_on", the first of the two pictures that manager() lists under SoundOnOff, and
  // manager() refers to this object by its path.
  Obj sound = picture(
      "sound", both({{1, 1, 0}, {-70, -70, 0}, {90, 90, 0}}, {{1, 1, 0}, {-70, -70, 0}, {100, 100, 0}}),
      "sound_on");
  sound.add(comp("Button", {{"on_click", clicks({menu_op("OnClickSound")})}}));
  p.child(std::move(sound));
  Obj share = button("share",
                     both({{0, 1, 0}, {110, -70, 0}, {180, 70, 0}}, {{0, 1, 0}, {110, -70, 0}, {190, 80, 0}}),
                     "Share", clicks({call("menupanel/share", "ShareAppLink", "shareText")}));
  // The component sits on the button itself, which is why the click above targets
  // "menupanel/share" and not the panel.
  share.add(comp("ShareAppLink", {{"subject", "Pathsprint"},
                                  {"body", "Hold to run, let go to dodge: race me in Pathsprint!"}}));
  p.child(std::move(share));
  return p;
}

// Builds the runner shop: first the list of runners for sale, then the components that refer to
// the widgets by path, then the widgets. The texts and pictures set here are those of runner 0,
// the one entry that starts as purchased.
Obj store_panel() {
  Json items = Json::array();
  // Entry i pairs with the root object model_i that menu_scene creates from the same kRunners[i],
  // so the stats, price and figure agree only while both loops use the same index.
  for (int i = 0; i < kRunnerCount; ++i)
    items.push(Json::object({{"Car", "model_" + std::to_string(i)},
                             {"CarProperties", kRunners[i].properties},
                             {"CarPrice", kRunners[i].price},
                             {"isPurchased", i == 0}}));
  Obj p = panel("storepanel", false, 0);
  p.add(comp("PanelStage", {{"stage", "store_stage"}}));
  p.add(comp("StoreHints", {{"store", "storepanel"},
                            {"buy_face", "storepanel/buy"},
                            {"buy_caption", "storepanel/buy"},
                            {"coin", "storepanel/price_coin"}}));
  p.add(comp("PurchaseCheer", {{"store", "storepanel"},
                               {"effect", "store_stage/cheer_confetti"},
                               {"sound", "storepanel/cheer_sound"},
                               {"caption", "storepanel/cheer"}}));
  // CarProperties and CarPrice occur at two levels with different meanings. Here they are paths to
  // the widgets that display the values; inside each entry of items they are the values
  // themselves, a picture name and a price.
  p.add(comp("CarSelection", {{"point1", "store_stage/point1"},
                              {"point2", "store_stage/point2"},
                              {"CarProperties", "storepanel/properties"},
                              {"CarPrice", "storepanel/CarPrice"},
                              {"Lock", "storepanel/Lock"},
                              {"Car", items},
                              {"buy", "storepanel/buy"},
                              {"select", "storepanel/select"},
                              {"leftbtn", "storepanel/left"},
                              {"rightbtn", "storepanel/right"},
                              {"TotalCash", "storepanel/TotalCash"},
                              {"notEnoughCash", "storepanel/notEnoughCash"}}));
  // Buy and Select occupy the same place in both layouts, so no more than one of them should be
  // visible at a time; CarSelection receives the paths of both. Select makes two calls in order,
  // SelectedCar on the store and then selectcar on the manager, before the click sound.
  p.child(label("title",
                both({{0.5f, 1, 0}, {0, -60, 0}, {600, 90, 0}}, {{0.5f, 1, 0}, {0, -140, 0}, {620, 64, 0}}),
                "Choose your runner", 52))
      .child(picture("cash_icon",
                     both({{0, 1, 0}, {60, -60, 0}, {60, 60, 0}}, {{0, 1, 0}, {50, -55, 0}, {56, 56, 0}}),
                     "cash"))
      .child(label("TotalCash",
                   both({{0, 1, 0}, {170, -60, 0}, {160, 60, 0}}, {{0, 1, 0}, {155, -55, 0}, {150, 56, 0}}),
                   "100", 40))
      .child(picture(
          "properties",
          both({{1, 0.5f, 0}, {-340, 60, 0}, {340, 300, 0}}, {{0.5f, 1, 0}, {0, -340, 0}, {220, 220, 0}}),
          kRunners[0].properties))
      .child(
          label("CarPrice",
                both({{0.5f, 0, 0}, {20, 200, 0}, {200, 60, 0}}, {{0.5f, 0, 0}, {20, 300, 0}, {200, 60, 0}}),
                "Ready", 40))
      .child(picture(
          "price_coin",
          both({{0.5f, 0, 0}, {-100, 200, 0}, {44, 44, 0}}, {{0.5f, 0, 0}, {-100, 300, 0}, {44, 44, 0}}),
          "coin"))
      .child(label(
          "stats_title",
          both({{1, 0.5f, 0}, {-340, 240, 0}, {340, 50, 0}}, {{0.5f, 1, 0}, {0, -210, 0}, {300, 40, 0}}),
          "Runner stats", 30))
      .child(label(
          "rank_caption",
          both({{1, 0.5f, 0}, {-340, 160, 0}, {300, 40, 0}}, {{0.5f, 1, 0}, {0, -267, 0}, {220, 30, 0}}),
          "Rank", 24))
      .child(
          label("speed_caption",
                both({{1, 0.5f, 0}, {-340, 47, 0}, {300, 40, 0}}, {{0.5f, 1, 0}, {0, -350, 0}, {220, 30, 0}}),
                "Speed", 24))
      .child(picture(
          "Lock",
          both({{0.5f, 0.5f, 0}, {0, 0, 0}, {120, 120, 0}}, {{0.5f, 0.5f, 0}, {0, 40, 0}, {120, 120, 0}}),
          "lock"))
      .child(button(
          "left", both({{0, 0.5f, 0}, {90, 0, 0}, {110, 110, 0}}, {{0, 0.5f, 0}, {70, 40, 0}, {110, 110, 0}}),
          "<", clicks({store_op("leftButton")})))
      .child(button(
          "right",
          both({{1, 0.5f, 0}, {-90, 0, 0}, {110, 110, 0}}, {{1, 0.5f, 0}, {-70, 40, 0}, {110, 110, 0}}), ">",
          clicks({store_op("RightButton")})))
      .child(button("buy", both({{0.5f, 0, 0}, {0, 110, 0}, {300, 90, 0}}, kBuyTall), "Buy",
                    clicks({store_op("PurchaseCar")})))
      .child(button("select", both({{0.5f, 0, 0}, {0, 110, 0}, {300, 90, 0}}, kBuyTall), "Select",
                    clicks({store_op("SelectedCar"), menu_op("selectcar")})))
      .child(button("storeback",
                    both({{0, 0, 0}, {110, 60, 0}, {180, 70, 0}}, {{0, 0, 0}, {110, 70, 0}, {180, 76, 0}}),
                    "Back", clicks({menu_op("storeback")})));
  // The refusal sits on its own backdrop beside the model, never over it.
  Obj notice("notEnoughCash");
  // Upright, the widgets at the foot stack without touching: Buy covers 152 to 248 above the
  // bottom edge, the price 270 to 330, this notice 360 to 450 and the "New runner!" banner 485 to
  // 545. Growing one of them means moving those above it.
  notice.active(false)
      .add(rect(both({{0, 0.5f, 0}, {380, -20, 0}, {380, 110, 0}}, {{0.5f, 0, 0}, {0, 405, 0}, {420, 90, 0}}),
                {0.55f, 0.12f, 0.1f}, 0.9f))
      .add(comp("TextLabel", {{"text", "Not enough cash!"}, {"font_size", 40}}));
  p.child(std::move(notice));
  Obj cheer("cheer");
  // On a wide screen this hangs under the title with 3 units to spare: the title ends 105 below
  // the top edge (60 + 45) and the banner starts at 108 (140 - 32).
  cheer.active(false)
      .add(rect(both({{0.5f, 1, 0}, {0, -140, 0}, {280, 64, 0}}, {{0.5f, 0, 0}, {0, 515, 0}, {300, 60, 0}}),
                {0.85f, 0.62f, 0.1f}, 0.92f))
      .add(comp("TextLabel", {{"text", "New runner!"}, {"font_size", 36}}));
  p.child(std::move(cheer));
  Obj chime("cheer_sound");
  chime.add(comp("AudioSource", {{"clip", "purchase.wav"}, {"length", 0.7f}}));
  p.child(std::move(chime));
  return p;
}

// A level button's place; `dx`, `dy` move a spot inside it (wide and tall alike) and `w` sizes it square.
Place level_spot(int i, float dx = 0, float dy = 0, float w = 0) {
  // Column and row come from the remainder and the whole quotient. Level index 10 lands in column
  // 1, row 1 of the wide grid, at x = (1 - 4) * 120 = -360 and y = -170 - 90 = -260; in the tall
  // grid it is column 4, row 1, at x = (4 - 2.5) * 110 = 165 and y = -360.
  float col = float(i % kLevelColumns), row = float(i / kLevelColumns);
  float tall_col = float(i % kTallLevelColumns), tall_row = float(i / kTallLevelColumns);
  Vec3 wide_size = w > 0 ? Vec3{w, w, 0} : Vec3{100, 70, 0};
  Vec3 tall_size = w > 0 ? Vec3{w * 1.1f, w * 1.1f, 0} : Vec3{96, 78, 0};
  // Subtracting half of (columns - 1) centres the grid on the anchor. Upright, sizes and `dy` grow
  // by a tenth to suit the taller button, while `dx` is used as given.
  return both(
      {{0.5f, 1, 0}, {(col - (kLevelColumns - 1) / 2.0f) * 120 + dx, -170 - row * 90 + dy, 0}, wide_size},
      {{0.5f, 1, 0},
       {(tall_col - (kTallLevelColumns - 1) / 2.0f) * 110 + dx, -260 - tall_row * 100 + dy * 1.1f, 0},
       tall_size});
}

// Each level button carries its stars along its foot (shown once the level is finished) and the mark of
// the next level to play in its corner; as its children, a press on them presses the level. A locked level
// is covered by its lock, a press area of its own with the lock's picture in the corner, which LevelGrid
// answers.
Obj level_panel() {
  Obj p = panel("levelpanel", false, 1);
  p.child(label("title",
                both({{0.5f, 1, 0}, {0, -60, 0}, {600, 90, 0}}, {{0.5f, 1, 0}, {0, -150, 0}, {600, 80, 0}}),
                "Choose a level", 52));
  // These lists are filled in step, one entry per level, except stars, which is flat with three
  // per level: star k of level i sits at 3 * i + k, so the middle star of level index 4 is entry
  // 13. Adding, dropping or reordering a push shifts the later entries.
  Json stars = Json::array(), marks = Json::array(), faces = Json::array(), locks = Json::array(),
       icons = Json::array();
  for (int i = 0; i < kLevels; ++i) {
    const std::string name = "level_" + std::to_string(i);
    const std::string path = "levelpanel/" + name;
    // The caption counts from 1 but the call passes the index from 0, so the button reading "1"
    // loads level 0.
    Obj b = button(name, level_spot(i), std::to_string(i + 1),
                   clicks({call(kManager, "MenuManager", "load_level", i)}));
    for (int k = 0; k < 3; ++k) {
      // Offsets of -22, 0 and 22 set the 20 wide stars side by side with a gap of 2. They reach 34
      // below the button's centre, just inside its half height of 35; upright it is 37.4 against
      // 39. The spot is worked out from the grid again, not relative to the button, although the
      // star is its child.
      Obj star = picture("star_" + std::to_string(k), level_spot(i, float(k - 1) * 22, -24, 20), "star");
      star.active(false);
      b.child(std::move(star));
      stars.push("levelpanel/" + name + "/star_" + std::to_string(k));
    }
    Obj mark = picture("next_mark", level_spot(i, 38, 22, 26), "play");
    mark.active(false);
    b.child(std::move(mark));
    marks.push(path + "/next_mark");
    faces.push(path);
    // Takes the same spot as the button so that it covers the whole face. Its press goes to refuse
    // with the level's index and is not wrapped in clicks(), so the ordinary click sound is not
    // part of it; LevelGrid is given the "refusal" sound source instead.
    Obj lock("lock");
    lock.active(false)
        .add(rect(level_spot(i)))
        .add(comp("Button", {{"on_click", Json::array({call("levelpanel", "LevelGrid", "refuse", i)})}}))
        .child(picture("icon", level_spot(i, 36, 20, 30), "lock"));
    b.child(std::move(lock));
    locks.push(path + "/lock");
    icons.push(path + "/lock/icon");
    p.child(std::move(b));
  }
  Obj refusal("refusal");
  refusal.add(comp("AudioSource", {{"clip", "refusal.wav"}, {"length", 0.28f}}));
  p.child(std::move(refusal));
  p.child(button("level_back",
                 both({{0, 1, 0}, {110, -60, 0}, {180, 70, 0}}, {{0, 1, 0}, {110, -60, 0}, {180, 76, 0}}),
                 "Back", clicks({menu_op("level_back")})));
  p.child(button("ghosts",
                 both({{1, 1, 0}, {-140, -60, 0}, {240, 70, 0}}, {{1, 1, 0}, {-140, -60, 0}, {240, 76, 0}}),
                 "Ghost: On", clicks({call("levelpanel", "LevelGrid", "toggle_ghosts")})));
  // Has to follow the loop, which fills the lists handed over here.
  p.add(comp("LevelGrid", {{"stars", stars},
                           {"marks", marks},
                           {"faces", faces},
                           {"locks", locks},
                           {"lock_icons", icons},
                           {"refusal", "levelpanel/refusal"},
                           {"ghosts", "levelpanel/ghosts"}}));
  return p;
}

// The switches sit two by two above Back, clear of the banner under it; their captions are set by
// PrivacyChoices from the saved choices.
Obj privacy_panel() {
  // One row drives three things: `name` is both the button's object name and the key under which
  // PrivacyChoices finds it, `op` is the operation a press calls, and `caption` is the starting
  // text.
  struct Switch {
    const char* name;
    const char* op;
    const char* caption;  // as a fresh installation reads
  };
  const Switch switches[] = {{"personalised_ads", "toggle_personalised_ads", "Personalised ads: Off"},
                             {"analytics", "toggle_analytics", "Usage statistics: On"},
                             {"under_age", "toggle_under_age", "Under 16: No"},
                             {"child_directed", "toggle_child_directed", "Child mode: Off"}};
  Obj p = panel("privacypanel", false, 1);
  p.child(label(
      "text", both({{0.5f, 1, 0}, {0, -120, 0}, {1000, 140, 0}}, {{0.5f, 1, 0}, {0, -200, 0}, {640, 260, 0}}),
      "Pathsprint keeps your progress on this device only. Choose what ads and usage statistics "
      "may use.",
      30));
  // The 4 is the length of switches written out. A fifth row needs it raised, because the loop
  // further down walks the whole array and would otherwise refer to a button that was not built;
  // it needs a place as well, since i < 2 knows just two rows on a wide screen.
  for (int i = 0; i < 4; ++i) {
    const Switch& w = switches[i];
    // Two by two on a wide screen, one column upright.
    Place at = both({{0.5f, 0.5f, 0}, {i % 2 ? 230.0f : -230.0f, i < 2 ? 60.0f : -60.0f, 0}, {420, 90, 0}},
                    {{0.5f, 0.5f, 0}, {0, 210 - 120.0f * float(i), 0}, {520, 96, 0}});
    p.child(button(w.name, at, w.caption, clicks({call("privacypanel", "PrivacyChoices", w.op)})));
  }
  Json choices = comp("PrivacyChoices");
  for (const Switch& w : switches) choices.set(w.name, std::string("privacypanel/") + w.name);
  p.add(std::move(choices));
  p.child(button("privacyback",
                 both({{0.5f, 0, 0}, {0, 170, 0}, {240, 80, 0}}, {{0.5f, 0, 0}, {0, 220, 0}, {280, 90, 0}}),
                 "Back", clicks({menu_op("privacyback")})));
  return p;
}

// The name shown for a level's world on the loading screen. The switch has no default, so
// compilers that check enum switches can warn when a new Scenery lacks a case; the empty string
// after it covers values that match none.
const char* world_name(Scenery s) {
  switch (s) {
    case Scenery::Park:
      return "Park";
    case Scenery::City:
      return "City";
    case Scenery::Desert:
      return "Desert";
    case Scenery::Snow:
      return "Snow";
    case Scenery::Candy:
      return "Candy";
    case Scenery::Forest:
      return "Forest";
    case Scenery::Farm:
      return "Farm";
  }
  return "";
}

// The level's sky over its track's colour, a runner on the horizon, the level's name and world, and a
// ring of dots turning over the track, clear of the banner at the foot.
Obj loading_panel() {
  Obj p = panel("loading", false, 1);
  Json skies = Json::array(), grounds = Json::array(), worlds = Json::array(), dots = Json::array();
  // Sky, ground colour and world name are written out for every level, in level order, so the
  // loading screen can be dressed for a level by index. The sky entry below points at the panel
  // itself, so its own backdrop serves as the sky.
  for (int level = 0; level < kLevels; ++level) {
    skies.push(theme_for(level).sky);
    grounds.push(theme_for(level).track);
    worlds.push(world_name(theme_for(level).scenery));
  }
  const Vec3 ink{0.1f, 0.12f, 0.2f};
  Obj ground("ground");
  // The top edge is the horizon: 300 on a wide screen (60 + 240) and 520 upright (160 + 360). The
  // runner's picture starts at 275 and 500, so it dips a little below the horizon and does not
  // float above it.
  ground.add(
      rect(both({{0.5f, 0, 0}, {0, 60, 0}, {2600, 480, 0}}, {{0.5f, 0, 0}, {0, 160, 0}, {1600, 720, 0}}),
           {0.3f, 0.3f, 0.3f}, 1));
  p.child(std::move(ground))
      .child(picture(
          "runner",
          both({{0.5f, 0, 0}, {0, 395, 0}, {240, 240, 0}}, {{0.5f, 0, 0}, {0, 660, 0}, {320, 320, 0}}),
          "runner", ink));
  // Dark on the pale skies.
  auto ink_label = [&](const std::string& name, Place at, const std::string& text, float font_size) {
    Obj o(name);
    o.add(rect(at)).add(comp("TextLabel", {{"text", text}, {"font_size", font_size}, {"colour", ink}}));
    p.child(std::move(o));
  };
  ink_label("title", both({{0.5f, 0.86f, 0}, {}, {700, 90, 0}}, {{0.5f, 0.84f, 0}, {}, {640, 100, 0}}),
            "Level 1", 64);
  ink_label("world", both({{0.5f, 0.76f, 0}, {}, {500, 50, 0}}, {{0.5f, 0.77f, 0}, {}, {500, 60, 0}}), "Park",
            36);
  constexpr int kDots = 8;
  for (int k = 0; k < kDots; ++k) {
    // Starts at a quarter turn, the top of the ring, and goes down by an eighth of a turn per dot,
    // so the dots run clockwise: on a wide screen dot 0 is at (0, 230) and dot 2 at (40, 190). The
    // order of the list is thus the order round the ring.
    const float a = 1.5708f - 6.2831853f * float(k) / kDots;
    const Vec3 wide{40 * std::cos(a), 190 + 40 * std::sin(a), 0},
        tall{52 * std::cos(a), 330 + 52 * std::sin(a), 0};
    const std::string name = "dot_" + std::to_string(k);
    p.child(
        picture(name, both({{0.5f, 0, 0}, wide, {18, 18, 0}}, {{0.5f, 0, 0}, tall, {24, 24, 0}}), "circle"));
    dots.push("loading/" + name);
  }
  p.add(comp("LoadingScreen", {{"sky", "loading"},
                               {"ground", "loading/ground"},
                               {"title", "loading/title"},
                               {"world", "loading/world"},
                               {"dots", dots},
                               {"skies", skies},
                               {"grounds", grounds},
                               {"worlds", worlds}}));
  return p;
}

// The settings of the component behind most menu clicks: the panels by path, the level buttons in
// level order, the two sounds and the addresses taken from the settings. The button paths repeat
// the names that level_panel gives, so both loops must run over the same kLevels.
Json manager() {
  Json buttons = Json::array();
  for (int i = 0; i < kLevels; ++i) buttons.push("levelpanel/level_" + std::to_string(i));
  return comp("MenuManager", {{"levelpanel", "levelpanel"},
                              {"loading", "loading"},
                              {"menupanel", "menupanel"},
                              {"storepanel", "storepanel"},
                              {"privacypanel", "privacypanel"},
                              {"exitpanel", "exitpanel"},
                              {"levelsbtn", buttons},
                              {"menu", std::string(kManager) + "/music"},
                              {"buttonclick", std::string(kManager) + "/click"},
                              {"Soundbtn", "menupanel/sound"},
                              {"SoundOnOff", paths({"sound_on", "sound_off"})},
                              {"more_games_url", setting("store.more_games")},
                              {"rate_url", setting("store.rate")}});
}

}  // namespace

// Assembles the scene from its roots in a fixed order and serialises it. Each object is moved into
// the list once finished, so it must not be touched after its push.
std::string menu_scene() {
  Json::Items roots;
  Obj music("music");
  music.add(comp("AudioSource",
                 {{"clip", "menu.wav"}, {"loop", true}, {"length", 19.2f}, {"play_on_awake", true}}));
  Obj click("click");
  click.add(comp("AudioSource", {{"clip", "click.wav"}, {"length", 0.06f}}));
  Obj mm(kManager);
  // Music and click become children of the manager, which gives them the paths that clicks() and
  // manager() use.
  mm.add(manager()).child(std::move(music)).child(std::move(click));
  roots.push_back(std::move(mm).done());
  roots.push_back(menu_stage().done());

  // The store's camera is a root of its own and not part of store_stage, so switching that stage
  // on or off leaves it alone. Its place in the list after menu_stage matters, because the earlier
  // camera is the one drawn while both are active.
  Obj camera("camera");
  // Upright, the shown runner fills the band between the stats and the price, as large as wide. Its slow
  // turn on the podium is drawn anew thirty times a second (a period a little under two 60 Hz frames).
  camera.pos({0, 2.1f, -6})
      .rot({8, 0, 0})
      .add(comp("Camera", {{"fov", 50}, {"tall_fov", 62}, {"tall_tilt", -8}, {"redraw_period", 0.03f}}));
  roots.push_back(std::move(camera).done());

  roots.push_back(store_stage().done());
  for (int i = 0; i < kRunnerCount; ++i) {
    // The models are roots too, which is why the store's list names them as plain "model_0" with
    // no stage in front. They begin inactive at the parking spot, the same position as the point1
    // marker.
    Obj model("model_" + std::to_string(i));
    model.active(false)
        .pos(kParked)
        .rot({0, 55, 0})
        .scale({1.4f, 1.4f, 1.4f})
        .add(figure(kRunners[i].colour, i))
        .add(comp("CarRotation", {{"Speed", 30}}));
    roots.push_back(std::move(model).done());
  }

  roots.push_back(main_panel().done());
  roots.push_back(store_panel().done());
  roots.push_back(level_panel().done());
  roots.push_back(loading_panel().done());
  roots.push_back(privacy_panel().done());
  Obj exit = panel("exitpanel", false, 0.85f);
  // Uses the same stage and runners as the main panel, so the question appears over the same
  // backdrop.
  exit.add(comp("PanelStage", {{"stage", "menu_stage"}, {"runners", menu_runners()}}))
      .child(label("text", both({{0.5f, 0.6f, 0}, {}, {800, 100, 0}}, {{0.5f, 0.6f, 0}, {}, {640, 100, 0}}),
                   "Leave the game?", 56))
      .child(button("yes",
                    both({{0.5f, 0.5f, 0}, {-140, -60, 0}, {220, 80, 0}},
                         {{0.5f, 0.5f, 0}, {-150, -60, 0}, {240, 90, 0}}),
                    "Yes", clicks({menu_op("yes")})))
      .child(button("no",
                    both({{0.5f, 0.5f, 0}, {140, -60, 0}, {220, 80, 0}},
                         {{0.5f, 0.5f, 0}, {150, -60, 0}, {240, 90, 0}}),
                    "No", clicks({menu_op("no")})));
  roots.push_back(std::move(exit).done());
  // The click call is passed bare and not through clicks(), which would wrap it in a list and add
  // a second click.
  roots.push_back(options_panel("menupanel", 1, call(std::string(kManager) + "/click", "AudioSource", "play"),
                                {0, 50, 360})
                      .done());
  return scene(std::move(roots)).dump();
}

}  // namespace ps::gen

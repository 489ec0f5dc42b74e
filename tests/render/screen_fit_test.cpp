#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/all_ads_functions.h"
#include "app/bot/autoplay.h"
#include "app/runtime/runtime.h"
#include "app/script/script.h"
#include "app/script/script_player.h"
#include "engine/builtins.h"
#include "engine/engine.h"
#include "engine/file_text.h"
#include "game/tags.h"
#include "render/ad_overlay.h"
#include "render/camera_framing.h"
#include "render/scene_view.h"
#include "render/text_cache.h"
#include "render/ui_layout.h"

namespace ps::test {
namespace {

// Borrows its object from the Engine, so it must not outlive the objects there. Its index in the
// list matters: a later element counts as lying over an earlier one.
struct Element {
  const GameObject* object;
  ScreenRect rect;
  bool catches;
};

// True for an object and itself, or when one is an ancestor of the other. Siblings are not
// related, so two buttons of one panel are still checked against each other.
bool related(const GameObject& a, const GameObject& b) {
  for (const GameObject* p = &a; p; p = p->parent())
    if (p == &b) return true;
  for (const GameObject* p = &b; p; p = p->parent())
    if (p == &a) return true;
  return false;
}

// A control with a face; a button without an Image is an invisible press area meant to lie under others.
bool has_face(const GameObject& o) {
  const auto* img = o.get_component<Image>();
  return img && img->enabled() && img->alpha > 0;
}

// A control wholly under a later panel backdrop is out of play on this screen, not covered by mistake.
bool under_backdrop(const std::vector<Element>& ui, std::size_t i) {
  for (std::size_t j = i + 1; j < ui.size(); ++j) {
    const UiRect* r = ui[j].object->get_component<UiRect>();
    // Even a faint panel counts, but it must contain the whole control; one that covers half of it
    // leaves the control to be checked.
    if (r->alpha > 0 && ui[i].rect.inside(ui[j].rect) && !related(*ui[i].object, *ui[j].object)) return true;
  }
  return false;
}

// What keeps a player from pressing a control: off the window, under a later press catcher, overlapping
// another visible control, or under a shown ad.
std::vector<std::string> misfits(const Engine& e, const AdScreenState& ads, Viewport v) {
  std::vector<std::string> out;
  // No early return: the checks below still run and add their own lines.
  if (!ads.full_screen.empty()) out.push_back("a full-screen ad covers the screen");
  std::vector<Element> ui;
  for (const auto& o : e.objects())
    if (const UiRect* r = ui_rect_of(*o)) ui.push_back({o.get(), layout(*r, v), catches_presses(*o, *r)});
  ScreenRect window{0, 0, static_cast<float>(v.width), static_cast<float>(v.height)};
  // Upright, what shows has its own place on the tall layout: a wide layout shrunk into a band of a tall
  // screen is what this keeps away.
  if (is_tall(v))
    for (const Element& el : ui) {
      const UiRect& r = *el.object->get_component<UiRect>();
      const bool shows = has_face(*el.object) || el.object->get_component<TextLabel>();
      // Something at least as large as the window both ways is a backdrop and needs no tall place.
      if (shows && !r.has_tall_place() && !(el.rect.w >= window.w && el.rect.h >= window.h))
        out.push_back(el.object->path() + " has no tall place");
    }
  for (std::size_t i = 0; i < ui.size(); ++i) {
    const GameObject& c = *ui[i].object;
    const auto* b = c.get_component<Button>();
    if (!b || !b->enabled() || under_backdrop(ui, i)) continue;
    const std::string name = c.path();
    if (!ui[i].rect.inside(window)) out.push_back(name + " leaves the window");
    // An invisible press area must stay inside the window, but may lie under other controls and
    // ads.
    if (!has_face(c)) continue;
    for (std::size_t j = 0; j < ui.size(); ++j) {
      const GameObject& o = *ui[j].object;
      if (j == i || related(c, o) || !ui[j].rect.overlaps(ui[i].rect)) continue;
      // The order decides the wording: a later element matters if it catches presses, an earlier
      // one only if it is a button with a face. Two overlapping visible buttons can thus give two
      // lines, one from each side.
      if (j > i && ui[j].catches)
        out.push_back(name + " is under " + o.path());
      else if (j < i && has_face(o) && o.get_component<Button>())
        out.push_back(name + " overlaps " + o.path());
    }
    for (const ShownBanner& banner : ads.banners)
      if (banner_rect(banner, v).overlaps(ui[i].rect)) {
        std::string placement = ad_placement_name(banner);
        out.push_back(name + " is under the " + (placement.empty() ? "unnamed" : placement) + " ad");
      }
  }
  return out;
}

// Where the player's runner shows its head and torso on screen, standing or up in a jump for joy; nothing
// when no runner is in the scene.
std::optional<ScreenRect> upper_body(const Engine& e, Viewport v) {
  ObjRef runner = e.find_with_tag(tags::kPlayer);
  if (!runner) return std::nullopt;
  const CameraView cam = framed(collect_scene(e).camera, v);
  const float w = static_cast<float>(v.width), h = static_cast<float>(v.height);
  const Mat4 to_screen = perspective(cam.fov, w / h, cam.near_plane, cam.far_plane) *
                         view_matrix(cam.eye, cam.rotation) *
                         trs(runner->transform().position(), runner->transform().rotation(), {1, 1, 1});
  float x0 = w, y0 = h, x1 = 0, y1 = 0;
  for (float x : {-0.3f, 0.3f})
    for (float y : {1.0f, 2.3f})
      for (float z : {-0.2f, 0.2f}) {
        const Vec3 p = to_screen.transform_point({x, y, z});
        x0 = std::min(x0, (p.x + 1) / 2 * w), x1 = std::max(x1, (p.x + 1) / 2 * w);
        y0 = std::min(y0, (p.y + 1) / 2 * h), y1 = std::max(y1, (p.y + 1) / 2 * h);
      }
  return ScreenRect{x0, y0, x1 - x0, y1 - y0};
}

// What shows over the runner's head and torso: a text, a picture, a control's face or a card. A backdrop
// over the whole window dims the race behind a panel and hides nothing.
std::vector<std::string> runner_covers(const Engine& e, Viewport v) {
  const std::optional<ScreenRect> body = upper_body(e, v);
  if (!body) return {};
  std::vector<std::string> out;
  for (const auto& o : e.objects()) {
    const UiRect* r = ui_rect_of(*o);
    if (!r) continue;
    const ScreenRect at = layout(*r, v);
    const auto* label = o->get_component<TextLabel>();
    const bool card = r->alpha > 0 && at.w < static_cast<float>(v.width) * 0.98f;
    const bool shows = card || has_face(*o) || (label && label->enabled() && !label->text.empty());
    if (shows && at.overlaps(*body)) out.push_back(o->path() + " covers the runner's head and torso");
  }
  return out;
}

// Texts the painter has to shrink because they do not fit their rectangle at their size, or that wrap
// onto more lines than it holds: what a player reads squeezed.
std::vector<std::string> squeezed_texts(const Engine& e, Viewport v, FontRaster& font) {
  std::vector<std::string> out;
  for (const auto& o : e.objects()) {
    const UiRect* r = ui_rect_of(*o);
    const auto* label = o->get_component<TextLabel>();
    if (!r || !label || !label->enabled() || label->text.empty()) continue;
    const ScreenRect at = layout(*r, v);
    const int px = static_cast<int>(text_pixels(*r, label->font_size, v) + 0.5f);
    const Picture pic = label_picture(font, label->text, px, static_cast<int>(at.w));
    if (static_cast<float>(pic.width) > at.w + 1 || static_cast<float>(pic.height) > at.h + 1)
      out.push_back(o->path() + " \"" + label->text + "\" (" + std::to_string(pic.width) + "x" +
                    std::to_string(pic.height) + " px) is squeezed into " + std::to_string(int(at.w)) + "x" +
                    std::to_string(int(at.h)));
  }
  return out;
}

// Only 720x1280 is taller than wide, so it alone brings in the tall place rule.
const Viewport kSizes[] = {{1280, 720}, {2400, 1080}, {720, 1280}, {480, 320}};

std::string size_text(Viewport v) {
  return std::to_string(v.width) + "x" + std::to_string(v.height);
}

// A shot of a full-screen ad: the ad is up and its close control lies inside the window.
std::vector<std::string> ad_misfits(const AdScreenState& ads, Viewport v) {
  if (ads.full_screen.empty()) return {"no full-screen ad is up"};
  ScreenRect window{0, 0, static_cast<float>(v.width), static_cast<float>(v.height)};
  if (!ad_close_rect(v).inside(window)) return {"the ad's close control leaves the window"};
  return {};
}

TEST(ScreenFit, EveryControlOfEveryScreenIsInsideTheWindowClearOfOthersAdsAndTheRunnerEveryTextAtItsSize) {
  RuntimeOptions ro;
  ro.content_dir = std::string(PS_SOURCE_DIR) + "/content";
  Runtime rt(ro);
  const std::string tour = std::string(PS_SOURCE_DIR) + "/tests/render/screens.script";
  FileText text = read_whole_file(tour);
  ASSERT_TRUE(text.ok()) << tour << ": " << text.reason;
  Script script = parse_script(text.text, tour);
  FileText font_file = read_whole_file(std::string(PS_SOURCE_DIR) + "/content/fonts/DejaVuSans-Bold.ttf");
  ASSERT_TRUE(font_file.ok()) << font_file.reason;
  FontRaster font(std::move(font_file.text));
  std::vector<std::string> screens, problems;
  rt.set_screenshot_handler(
      [&](const std::filesystem::path& file, bool curtain) -> std::optional<std::string> {
        const std::string name = file.stem().string();
        screens.push_back(name);
        // Under the curtain every press only lowers it: no control there can be reached.
        if (curtain) return std::nullopt;
        const bool ad_shot = name.starts_with("ad_");
        for (Viewport v : kSizes) {
          for (const std::string& m : ad_shot ? ad_misfits(rt.services().screen(), v)
                                              : misfits(rt.engine(), rt.services().screen(), v))
            problems.push_back(name + " at " + size_text(v) + ": " + m);
          if (!ad_shot)
            for (const auto& m : {runner_covers(rt.engine(), v), squeezed_texts(rt.engine(), v, font)})
              for (const std::string& line : m)
                problems.push_back(name + " at " + size_text(v) + ": " + line);
        }
        return std::nullopt;
      });
  Autoplay bot(rt);
  ScriptPlayer player(rt, std::move(script), bot);
  rt.boot();
  while (!rt.finished()) rt.step();
  ASSERT_EQ(rt.exit_code(), 0) << rt.finish_message();
  EXPECT_EQ(screens,
            (std::vector<std::string>{
                "splash",          "menu",           "privacy",       "options",      "options_larger_text",
                "ad_interstitial", "exit",           "store",         "store_locked", "store_refused",
                "level_select",    "loading",        "race_start",    "race_hint",    "race_running",
                "curtain",         "pause",          "pause_options", "ad_secondary", "win",
                "race_ghost",      "race_knockdown", "lose",          "menu_return",  "level_stars"}));
  std::string all;
  for (const std::string& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << all;
}

TEST(ScreenFit, ACheckFindsAControlUnderABannerOrAnotherControl) {
  Engine engine;
  engine.load_scene_text(R"({"objects":[
    {"name":"back","components":[{"type":"UiRect","anchor":[0.5,0],"offset":[0,40],"size":[240,80]},
       {"type":"Image"},{"type":"Button"}]},
    {"name":"cover","components":[{"type":"UiRect","anchor":[0.5,0],"offset":[100,40],"size":[100,80]},
       {"type":"Image"},{"type":"Button"}]},
    {"name":"off","components":[{"type":"UiRect","anchor":[1,1],"offset":[0,0],"size":[100,80]},
       {"type":"Image"},{"type":"Button"}]}
  ]})",
                         "ui");
  engine.step();
  AdScreenState ads;
  ads.banners.push_back({"u", kAdSizeBanner, AdPosition::Bottom});
  std::vector<std::string> got = misfits(engine, ads, {1280, 720});
  auto has = [&](const std::string& m) { return std::find(got.begin(), got.end(), m) != got.end(); };
  EXPECT_TRUE(has("back is under cover"));
  EXPECT_TRUE(has("cover overlaps back"));
  EXPECT_TRUE(has("back is under the unnamed ad"));
  EXPECT_TRUE(has("off leaves the window"));
  EXPECT_EQ(
      std::count_if(got.begin(), got.end(), [](const std::string& m) { return m.find("tall") != m.npos; }),
      0);
  std::vector<std::string> upright = misfits(engine, {}, {720, 1280});
  EXPECT_NE(std::find(upright.begin(), upright.end(), "back has no tall place"), upright.end());
}

}  // namespace
}  // namespace ps::test

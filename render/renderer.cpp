#include "render/renderer.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/video_player.h"
#include "render/ad_overlay.h"
#include "render/clip_screen.h"
#include "render/multisample.h"
#include "render/notice.h"
#include "render/quad_painter.h"
#include "render/scene_copy.h"
#include "render/scene_renderer.h"
#include "render/scene_view.h"
#include "render/sprite_atlas.h"
#include "render/text_cache.h"
#include "render/ui_renderer.h"
#include "render/warm_up.h"

namespace ps {

namespace {
// How often a scene behind a dimming panel is drawn anew, in seconds of real time.
constexpr double kDimmedScenePeriod = 1.0 / 6;
}  // namespace

Renderer::Renderer(const std::filesystem::path& font_file, ClipOpener clips, int samples)
    : quads_(std::make_unique<QuadPainter>()),
      sprites_(std::make_unique<SpriteAtlas>()),
      text_(std::make_unique<TextCache>(font_file)),
      multisample_(std::make_unique<Multisample>(samples)),
      clip_(std::make_unique<ClipScreen>(std::move(clips))),
      copy_(std::make_unique<SceneCopy>()) {}

Renderer::~Renderer() = default;

void Renderer::gather(const Engine& e, const AdScreenState& ads, Viewport v, Frame& f) {
  f.viewport = v;
  f.ui.clear();
  clip_->update(e);
  f.clip_frame = clip_->shown();
  UiPainters painters{f.ui, *sprites_, *text_, clip_.get()};
  painters.text_scale = options_.larger_text ? kLargerTextScale : 1;
  draw_ui(e, v, painters);
  draw_ads(ads, v, painters);
  draw_notice(notice_, e.clock().real_time(), v, painters);
  // Behind an opaque screen-filling panel the scene would be drawn only to be painted over.
  if (f.ui.covers_screen()) {
    f.scene.items.clear();
    f.scene.billboards.clear();
    f.scene.camera = {};
  } else {
    f.scene = collect_scene(e);
  }
}

Renderer::ScenePass Renderer::choose_pass(Frame& f, double now) {
  const double period = f.ui.dims_screen() ? kDimmedScenePeriod : f.scene.camera.redraw_period;
  if (f.ui.covers_screen() || period <= 0) {
    copy_->forget();
    return ScenePass::Draw;
  }
  if (copy_->holds(f.viewport) && now - kept_at_ < period) {
    f.scene = kept_scene_;
    return ScenePass::FromCopy;
  }
  kept_at_ = now;
  return ScenePass::DrawAndKeep;
}

void Renderer::warm_up_behind(const Frame& f) {
  // The first frame goes out at once; the one after it, which paints every pixel anyway, pays.
  if (warmed_ || !f.ui.covers_screen()) return;
  if (!covered_before_) {
    covered_before_ = true;
    return;
  }
  warmed_ = true;
  Frame warm;
  warm.viewport = f.viewport;
  warm.scene = warm_up_scene();
  warm.ui = warm_up_quads(f.viewport, *sprites_);
  paint(warm, ScenePass::Draw);
}

void Renderer::paint(const Frame& f, ScenePass pass) {
  // Only the 3D scene has edges to smooth; a screen the UI covers is drawn straight to the window.
  const bool scene = !f.ui.covers_screen() && pass != ScenePass::FromCopy;
  // The 3D programs and the shadow map wait for the first frame with a scene: the splash shows without.
  // Made before the multisampled target is bound, as making the shadow map binds framebuffers.
  if (scene && !scene_) scene_ = std::make_unique<SceneRenderer>(multisample_->samples() > 0);
  const bool multisampled = scene && multisample_->begin(f.viewport);
  glViewport(0, 0, f.viewport.width, f.viewport.height);
  // Every pixel is painted over, by the sky behind the scene or by the opaque panel that hides it, so only
  // the depth is cleared: the software renderer would write every pixel twice.
  glClear(GL_DEPTH_BUFFER_BIT);
  if (scene) scene_->draw(f.scene, f.viewport, *quads_, *sprites_);
  if (multisampled) multisample_->resolve();
  if (pass == ScenePass::FromCopy) copy_->show(f.viewport);
  if (pass == ScenePass::DrawAndKeep && copy_->keep(f.viewport)) kept_scene_ = f.scene;
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  quads_->draw(f.ui);
  text_->end_frame();
}

void Renderer::draw(const Engine& e, const AdScreenState& ads, Viewport v) {
  gather(e, ads, v, next_);
  warm_up_behind(next_);
  paint(next_, ScenePass::Draw);
  std::swap(last_, next_);
  drawn_ = true;
}

bool Renderer::draw_if_changed(const Engine& e, const AdScreenState& ads, Viewport v) {
  gather(e, ads, v, next_);
  const ScenePass pass = choose_pass(next_, e.clock().real_time());
  if (drawn_ && next_.viewport.width == last_.viewport.width &&
      next_.viewport.height == last_.viewport.height && next_.scene == last_.scene && next_.ui == last_.ui &&
      next_.clip_frame == last_.clip_frame)
    return false;
  warm_up_behind(next_);
  paint(next_, pass);
  std::swap(last_, next_);
  drawn_ = true;
  return true;
}

void Renderer::draw_curtain(const std::string& text, Viewport v) {
  QuadList curtain;
  UiPainters painters{curtain, *sprites_, *text_};
  draw_curtain_over(text, v, painters);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  quads_->draw(curtain);
  text_->end_frame();
  // The window no longer shows the last frame as it was drawn: the next one is drawn whatever it holds.
  drawn_ = false;
}

Picture Renderer::read_pixels(Viewport v) const {
  Picture pic{v.width, v.height, std::vector<std::uint8_t>(static_cast<std::size_t>(v.width * v.height * 4))};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, v.width, v.height, GL_RGBA, GL_UNSIGNED_BYTE, pic.rgba.data());
  // GL reads bottom row first.
  auto row = static_cast<std::ptrdiff_t>(v.width * 4);
  for (int y = 0; y < v.height / 2; ++y)
    std::swap_ranges(pic.rgba.begin() + y * row, pic.rgba.begin() + (y + 1) * row,
                     pic.rgba.begin() + (v.height - 1 - y) * row);
  for (std::size_t i = 3; i < pic.rgba.size(); i += 4) pic.rgba[i] = 255;
  return pic;
}

}  // namespace ps

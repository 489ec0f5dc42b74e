#include "render/renderer.h"

#include <algorithm>

#include "engine/engine.h"
#include "render/ad_overlay.h"
#include "render/quad_painter.h"
#include "render/scene_renderer.h"
#include "render/scene_view.h"
#include "render/sprite_atlas.h"
#include "render/text_cache.h"
#include "render/ui_renderer.h"

namespace ps {

Renderer::Renderer(const std::filesystem::path& font_file)
    : quads_(std::make_unique<QuadPainter>()),
      sprites_(std::make_unique<SpriteAtlas>()),
      text_(std::make_unique<TextCache>(font_file)),
      scene_(std::make_unique<SceneRenderer>()) {}

Renderer::~Renderer() = default;

void Renderer::draw(const Engine& e, const AdScreenState& ads, Viewport v) {
  SceneView view = collect_scene(e);
  Vec3 bg = view.camera.background;
  glViewport(0, 0, v.width, v.height);
  glClearColor(bg.x, bg.y, bg.z, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  scene_->draw(view, v, *quads_, *sprites_);
  UiPainters painters{*quads_, *sprites_, *text_};
  draw_ui(e, v, painters);
  draw_ads(ads, v, painters);
  draw_notice(notice_, e.clock().real_time(), v, painters);
  text_->end_frame();
}

void Renderer::draw_curtain(const std::string& text, Viewport v) {
  UiPainters painters{*quads_, *sprites_, *text_};
  draw_curtain_over(text, v, painters);
  text_->end_frame();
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

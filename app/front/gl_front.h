// The frame core's front end on an SDL window with a GL context: the desktop window and the page's canvas
// each adjust it where their platform differs.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "app/front/frame_core.h"
#include "render/renderer.h"
#include "render/sound_player.h"

namespace ps {

class Runtime;

class GlFront : public FrontEnd {
 public:
  // Draws into `window`, whose GL context is current. `samples`: multisampling of the 3D scene
  // (render/multisample.h). Throws GlError when the renderer cannot be set up.
  GlFront(Runtime& rt, SDL_Window* window, int samples);

  double now() override;
  Viewport viewport() override;
  SDL_Point window_size() override;
  bool draw(Viewport v, bool only_if_changed) override;
  void draw_curtain(Viewport v) override;
  void present() override;
  void show_notice(const std::string& text, double until) override;
  void open_sound() override;
  void sync_sound(bool silenced) override;

  Renderer& renderer() { return *renderer_; }
  // Every GPU resource made anew in the current context (the old ones went with a lost one).
  void rebuild_renderer();

 protected:
  // Where the scene's sounds are heard: the window's SDL device, the page's Web Audio (so neither links
  // the other's).
  virtual std::unique_ptr<SoundOutput> sound_output() = 0;

  Runtime& rt_;
  SDL_Window* window_;

 private:
  int samples_;
  std::optional<Renderer> renderer_;
  std::optional<SoundPlayer> sound_;
  double ticks_per_second_;
};

}  // namespace ps

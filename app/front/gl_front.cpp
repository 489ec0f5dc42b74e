/*
 * Supplies the frame core with time, drawing and sound by passing its calls to SDL, a Renderer and
 * a SoundPlayer. The renderer exists from construction and can be replaced, while the sound player
 * appears only once open_sound() is called.
 */
#include "app/front/gl_front.h"

#include "app/front/gl_window.h"
#include "app/runtime/runtime.h"
#include "game/player_options.h"
#include "services/video_backend.h"

namespace ps {

GlFront::GlFront(Runtime& rt, SDL_Window* window, int samples)
    : rt_(rt),
      window_(window),
      samples_(samples),
      ticks_per_second_(static_cast<double>(SDL_GetPerformanceFrequency())) {
  rebuild_renderer();
}

void GlFront::rebuild_renderer() {
  renderer_.reset();
  // If this throws, renderer_ is left empty, and the drawing methods use it without a check.
  renderer_.emplace(rt_.options().content_dir / kFontFile,
                    clip_opener(rt_.services().video(), rt_.options().content_dir), samples_);
}

double GlFront::now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / ticks_per_second_;
}

Viewport GlFront::viewport() {
  return drawable(window_);
}

SDL_Point GlFront::window_size() {
  SDL_Point size{};
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

bool GlFront::draw(Viewport v, bool only_if_changed) {
  // Set before every drawing, so changed options and a rebuilt renderer are both covered.
  renderer_->set_options(player_options(rt_.engine()));
  if (only_if_changed) return renderer_->draw_if_changed(rt_.engine(), rt_.services().screen(), v);
  renderer_->draw(rt_.engine(), rt_.services().screen(), v);
  return true;
}

void GlFront::draw_curtain(Viewport v) {
  renderer_->draw_curtain(kCurtainText, v);
}

void GlFront::present() {
  SDL_GL_SwapWindow(window_);
}

void GlFront::show_notice(const std::string& text, double until) {
  renderer_->show_notice(text, until);
}

void GlFront::open_sound() {
  // sound_output() is pure virtual, so the constructor could not call it: the derived class does
  // not exist yet at that point.
  sound_.emplace(sound_output());
}

void GlFront::sync_sound(bool silenced) {
  if (sound_) sound_->sync(rt_.engine(), silenced);
}

}  // namespace ps

#include "app/web/web_game.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/front/gl_window.h"
#include "app/front/window_input.h"
#include "app/front/window_lifecycle.h"
#include "app/runtime/runtime.h"
#include "app/web/page_hook.h"
#include "app/web/pointer_gate.h"
#include "app/web/web_actions.h"
#include "game/scenes.h"
#include "render/renderer.h"
#include "render/sound_player.h"
#include "services/video_backend.h"

namespace ps {

namespace {

constexpr double kFrame = 1.0 / 60.0;
// A tab the browser slowed down catches up at most this much instead of racing.
constexpr double kMaxCatchUp = 0.25;
constexpr double kNoticeSeconds = 2.5;
constexpr SDL_TouchID kPageTouch = 1;

double seconds_now() {
  return emscripten_get_now() / 1000.0;
}

// The page delivers mouse and touch as pointer events (page.js): SDL's own canvas handlers would press twice.
void leave_pointers_to_the_page() {
  emscripten_set_mousedown_callback("#canvas", nullptr, 0, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, 0, nullptr);
  emscripten_set_touchstart_callback("#canvas", nullptr, 0, nullptr);
  emscripten_set_touchend_callback("#canvas", nullptr, 0, nullptr);
  emscripten_set_touchmove_callback("#canvas", nullptr, 0, nullptr);
  emscripten_set_touchcancel_callback("#canvas", nullptr, 0, nullptr);
}

void save(Runtime& rt) {
  try {
    rt.engine().prefs().save();
  } catch (const std::exception& e) {
    page::console_line(true, std::string("pathsprint: saving preferences: ") + e.what());
  }
}

// Leaving is the tab's job: the main menu shows no Exit, whose Yes would only stop the page dead.
void leave_exit_to_the_tab(Engine& engine) {
  engine.add_scene_listener([&engine](int index, const std::string&) {
    if (index != scenes::kMainMenu.index) return;
    if (GameObject* exit = engine.find("menupanel/exit")) exit->set_active(false);
  });
}

SDL_WindowEvent window_event(SDL_WindowEventID id) {
  SDL_WindowEvent ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.event = static_cast<Uint8>(id);
  return ev;
}

}  // namespace

struct WebGame::Parts {
  GlWindow window;
  std::optional<Renderer> renderer;
  std::optional<SoundPlayer> sound;
  std::optional<WindowInput> input;
  std::optional<WebActions> actions;
  WindowLifecycle lifecycle;
  SafeInsets css_insets;
  double last = seconds_now();
  double accumulator = 0;
  bool exposed = true;
  bool shown = false;  // a frame has been drawn in an earlier refresh
  bool ended = false;
  explicit Parts(bool scripted) : lifecycle(scripted) {}
};

WebGame::WebGame(Runtime& rt, PointerGate* gate)
    : rt_(rt), gate_(gate), parts_(std::make_unique<Parts>(gate != nullptr)) {
  Parts& p = *parts_;
  if (!open_gl_window(p.window, 1280, 720, 0))
    throw std::runtime_error(std::string("cannot open a WebGL 2 canvas: ") + SDL_GetError());
  leave_pointers_to_the_page();
  // The packed sounds' last block is padded; their fact chunk holds the true length (pack_sounds.mjs).
  SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate");
  p.renderer.emplace(rt.options().content_dir / kFontFile,
                     clip_opener(rt.services().video(), rt.options().content_dir));
  p.input.emplace(rt);
  p.actions.emplace(rt, [this](const std::string& text) {
    parts_->renderer->show_notice(text, rt_.engine().clock().real_time() + kNoticeSeconds);
  });
  rt.engine().prefs().set_commit_listener([] { page::sync_saves(); });
  leave_exit_to_the_tab(rt.engine());
  if (rt.engine().scene_index() < 0) rt.boot();
  page::set_state("running");
  page::request_insets();
}

WebGame::~WebGame() {
  rt_.engine().prefs().set_commit_listener(nullptr);
}

Viewport WebGame::viewport() const {
  Viewport v = drawable(parts_->window.window);
  int css_w = 0, css_h = 0;
  SDL_GetWindowSize(parts_->window.window, &css_w, &css_h);
  const float kx = static_cast<float>(v.width) / static_cast<float>(std::max(1, css_w));
  const float ky = static_cast<float>(v.height) / static_cast<float>(std::max(1, css_h));
  const SafeInsets& c = parts_->css_insets;
  v.insets = {c.left * kx, c.right * kx, c.bottom * ky, c.top * ky};
  return v;
}

void WebGame::set_insets(double left, double right, double bottom, double top) {
  parts_->css_insets = {static_cast<float>(left), static_cast<float>(right), static_cast<float>(bottom),
                        static_cast<float>(top)};
  parts_->exposed = true;
}

void WebGame::page_hidden(bool hidden) {
  Parts& p = *parts_;
  if (p.lifecycle.handle(window_event(hidden ? SDL_WINDOWEVENT_HIDDEN : SDL_WINDOWEVENT_SHOWN)) || hidden)
    save(rt_);
}

void WebGame::pointer(bool down, int id, bool mouse, double x, double y) {
  Parts& p = *parts_;
  if (p.ended) return;
  int css_w = 0, css_h = 0;
  SDL_GetWindowSize(p.window.window, &css_w, &css_h);
  SDL_Event ev{};
  if (mouse) {
    ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.x = static_cast<int>(x);
    ev.button.y = static_cast<int>(y);
  } else {
    ev.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    ev.tfinger.touchId = kPageTouch;
    ev.tfinger.fingerId = id;
    ev.tfinger.x = static_cast<float>(x / std::max(1, css_w));
    ev.tfinger.y = static_cast<float>(y / std::max(1, css_h));
  }
  if (p.lifecycle.curtain_takes(ev) || p.lifecycle.frozen()) return;
  p.input->handle(ev, SDL_Point{css_w, css_h}, viewport());
  if (gate_) gate_->after_pointer(down ? PointerPhase::Down : PointerPhase::Up);
}

bool WebGame::refresh() {
  Parts& p = *parts_;
  if (p.ended) return false;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (ev.type == SDL_WINDOWEVENT) {
      p.exposed = true;
      // A hidden tab saves, as a phone app must before it may be killed.
      if (p.lifecycle.handle(ev.window)) save(rt_);
    } else if (!p.lifecycle.curtain_takes(ev) && !p.lifecycle.frozen()) {
      int css_w = 0, css_h = 0;
      SDL_GetWindowSize(p.window.window, &css_w, &css_h);
      p.input->handle(ev, SDL_Point{css_w, css_h}, viewport());
    }
  }
  const double t = seconds_now();
  const double elapsed = std::min(t - p.last, kMaxCatchUp);
  p.last = t;
  const Viewport v = viewport();
  if (p.lifecycle.frozen()) {
    sync_sound(true);
    if (p.lifecycle.awaiting_tap()) {
      p.renderer->draw(rt_.engine(), rt_.services().screen(), v);
      p.renderer->draw_curtain(kCurtainText, v);
      page::frame_drawn();
      p.shown = true;
    }
    return true;
  }
  // While the script waits for a pointer the game clock holds: no frame runs and no time is banked.
  if (gate_ && gate_->waiting()) {
    p.accumulator = 0;
  } else {
    p.accumulator += elapsed;
  }
  while (p.accumulator >= kFrame && !rt_.finished() && !(gate_ && gate_->waiting())) {
    rt_.step();
    p.accumulator -= kFrame;
  }
  if (gate_) {
    int css_w = 0, css_h = 0;
    SDL_GetWindowSize(p.window.window, &css_w, &css_h);
    gate_->publish(v, css_w, css_h);
  }
  p.input->frame(v);
  bool drew = p.exposed;
  if (p.exposed)
    p.renderer->draw(rt_.engine(), rt_.services().screen(), v);
  else
    drew = p.renderer->draw_if_changed(rt_.engine(), rt_.services().screen(), v);
  p.exposed = false;
  if (drew) {
    page::frame_drawn();
    if (rt_.engine().scene_index() == scenes::kMainMenu.index) page::first_menu_frame();
  }
  // As phone ad kits do, a full-screen ad silences the game until it closes.
  sync_sound(!rt_.services().screen().full_screen.empty());
  p.shown = p.shown || drew;
  if (rt_.finished()) finish();
  return !p.ended;
}

// Opening the audio device (a Web Audio context) takes a tenth of a second or more, and nothing sounds before
// the player's first touch: it waits until the first frame is on screen instead of holding that frame back.
void WebGame::sync_sound(bool frozen) {
  Parts& p = *parts_;
  if (!p.sound) {
    if (!p.shown) return;
    p.sound.emplace(rt_.options().content_dir / "sounds");
  }
  p.sound->sync(rt_.engine(), frozen);
}

void WebGame::finish() {
  parts_->ended = true;
  sync_sound(true);
  save(rt_);
  page::set_result(rt_.exit_code() == 0, rt_.exit_code(), rt_.finish_message());
}

}  // namespace ps

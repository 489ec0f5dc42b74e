#include "app/web/web_game.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/front/frame_core.h"
#include "app/front/gl_front.h"
#include "app/front/gl_window.h"
#include "app/runtime/runtime.h"
#include "app/web/page_hook.h"
#include "app/web/pointer_gate.h"
#include "app/web/web_actions.h"
#include "app/web/web_sound_output.h"
#include "game/scenes.h"

namespace ps {

namespace {

constexpr SDL_TouchID kPageTouch = 1;

// The page delivers mouse and touch as pointer events (page.js): SDL's own canvas handlers would press twice.
void leave_pointers_to_the_page() {
  emscripten_set_mousedown_callback("#canvas", nullptr, 0, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, 0, nullptr);
  emscripten_set_touchstart_callback("#canvas", nullptr, 0, nullptr);
  emscripten_set_touchend_callback("#canvas", nullptr, 0, nullptr);
  emscripten_set_touchmove_callback("#canvas", nullptr, 0, nullptr);
  emscripten_set_touchcancel_callback("#canvas", nullptr, 0, nullptr);
}

// Leaving is the tab's job: the main menu shows no Exit, whose Yes would only stop the page dead.
Connection leave_exit_to_the_tab(Engine& engine) {
  return engine.add_scene_listener([&engine](int index, const std::string&) {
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

GlWindow& open_canvas(GlWindow& w) {
  if (!open_gl_window(w, 1280, 720, 0))
    throw std::runtime_error(std::string("cannot open a WebGL 2 canvas: ") + SDL_GetError());
  leave_pointers_to_the_page();
  return w;
}

// The canvas: insets from the page, and frames reported to it (the browser shows them when refresh returns).
// The page has no window settings, so no multisampling either.
class PageFront : public GlFront {
 public:
  PageFront(Runtime& rt, GlWindow& canvas) : GlFront(rt, open_canvas(canvas).window, 0) {}
  // The refresh's own timestamp once the browser has given one; before, performance.now(), whose origin
  // the timestamps share.
  double now() override { return refresh_at >= 0 ? refresh_at : emscripten_get_now() / 1000.0; }
  Viewport viewport() override {
    Viewport v = GlFront::viewport();
    const SDL_Point css = window_size();
    const float kx = static_cast<float>(v.width) / static_cast<float>(std::max(1, css.x));
    const float ky = static_cast<float>(v.height) / static_cast<float>(std::max(1, css.y));
    v.insets = {css_insets.left * kx, css_insets.right * kx, css_insets.bottom * ky, css_insets.top * ky};
    return v;
  }
  void present() override {
    page::frame_drawn();
    if (rt_.engine().scene_index() == scenes::kMainMenu.index) page::first_menu_frame();
  }
  SafeInsets css_insets;
  double refresh_at = -1;

 protected:
  // Web Audio on the browser's own decoding: SDL's audio would mix through the deprecated script node.
  std::unique_ptr<SoundOutput> sound_output() override {
    return std::make_unique<WebSoundOutput>(rt_.options().content_dir / "sounds");
  }
};

FrameOptions page_options(PointerGate* gate, PageFront& front) {
  FrameOptions o;
  o.scripted = gate != nullptr;
  o.shown_on_return = true;
  if (gate) {
    o.clock_held = [gate] { return gate->waiting(); };
    o.after_frames = [gate, &front](Viewport v) {
      const SDL_Point css = front.window_size();
      gate->publish(v, css.x, css.y);
    };
  }
  o.report = [](const std::string& line) { page::console_line(true, line); };
  // Browsers refresh at 60 Hz on most screens; elsewhere the timestamps alone keep the pace.
  o.refresh_period = 1.0 / 60;
  return o;
}

}  // namespace

struct WebGame::Parts {
  GlWindow canvas;
  PageFront front;
  FrameCore core;
  std::optional<WebActions> actions;
  Connection exit_left_to_the_tab;
  bool ended = false;
  bool context_lost = false;
  bool racing = false;
  Parts(Runtime& rt, PointerGate* gate) : front(rt, canvas), core(rt, front, page_options(gate, front)) {}
};

WebGame::WebGame(Runtime& rt, PointerGate* gate)
    : rt_(rt), gate_(gate), parts_(std::make_unique<Parts>(rt, gate)) {
  Parts& p = *parts_;
  p.actions.emplace(rt, [this](const std::string& text) { parts_->core.notice(text); });
  rt.engine().prefs().set_commit_listener([] { page::sync_saves(); });
  p.exit_left_to_the_tab = leave_exit_to_the_tab(rt.engine());
  p.core.start();
  page::set_state("running");
}

WebGame::~WebGame() {
  rt_.engine().prefs().set_commit_listener(nullptr);
}

void WebGame::set_insets(double left, double right, double bottom, double top) {
  parts_->front.css_insets = {static_cast<float>(left), static_cast<float>(right), static_cast<float>(bottom),
                              static_cast<float>(top)};
  parts_->core.redraw();
}

void WebGame::page_hidden(bool hidden) {
  FrameCore& core = parts_->core;
  // pagehide saves even when the tab was already in the background.
  if (!core.window_event(window_event(hidden ? SDL_WINDOWEVENT_HIDDEN : SDL_WINDOWEVENT_SHOWN)) && hidden)
    core.save();
}

void WebGame::pointer(bool down, int id, bool mouse, double x, double y) {
  Parts& p = *parts_;
  if (p.ended) return;
  const SDL_Point css = p.front.window_size();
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
    ev.tfinger.x = static_cast<float>(x / std::max(1, css.x));
    ev.tfinger.y = static_cast<float>(y / std::max(1, css.y));
  }
  if (p.core.input(ev) && gate_) gate_->after_pointer(down ? PointerPhase::Down : PointerPhase::Up);
}

bool WebGame::refresh(double at) {
  Parts& p = *parts_;
  if (p.ended) return false;
  p.front.refresh_at = at;
  // A lost context draws nothing (page.js asks the browser to give it back); once it is back, everything
  // the renderer drew with is made anew before the frozen game shows under the curtain.
  const bool lost = page::context_lost();
  if (lost != p.context_lost) {
    p.context_lost = lost;
    if (!lost) p.front.rebuild_renderer();
    p.core.surface_lost(lost);
  }
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (ev.type == SDL_WINDOWEVENT)
      p.core.window_event(ev.window);
    else
      p.core.input(ev);
  }
  const bool racing = !p.core.refresh().frozen && rt_.engine().scene_index() == scenes::kRace.index &&
                      rt_.engine().clock().time_scale() > 0;
  if (racing != p.racing) page::set_racing(p.racing = racing);
  if (rt_.finished()) finish();
  return !p.ended;
}

void WebGame::finish() {
  parts_->ended = true;
  parts_->core.end();
  page::set_result(rt_.exit_code() == 0, rt_.exit_code(), rt_.finish_message());
}

}  // namespace ps

/*
 * Passes the game's calls to functions the page has put on Module, each through a small JavaScript
 * stub and a C++ wrapper in ps::page. Strings cross as pointers into the program's memory and
 * UTF8ToString copies them during the call, so a c_str() need only live until the stub returns.
 * Flags cross as int, 0 or 1, in both directions. The page has to set up its Module functions
 * before the matching wrapper is called.
 */
#include "app/web/page_hook.h"

#include <emscripten.h>

// The JavaScript side lives on Module (page.js); these only hand over numbers and UTF-8 texts.
EM_JS(void, js_set_state, (const char* state), { Module.psHook.state = UTF8ToString(state); });
// x and y go over unchanged, so the caller has already converted them to CSS pixels.
EM_JS(void, js_set_pending, (const char* kind, double x, double y, const char* name),
      { Module.psSetPending({kind : UTF8ToString(kind), x : x, y : y, name : UTF8ToString(name)}); });
EM_JS(void, js_clear_pending, (), { Module.psSetPending(null); });
// The double negation turns the int into a real JavaScript boolean, so psFinish gets true or false
// and not 1 or 0.
EM_JS(void, js_set_result, (int passed, int code, const char* message),
      { Module.psFinish(!!passed, code, UTF8ToString(message)); });
EM_JS(void, js_first_menu_frame, (), { Module.psFirstMenuFrame(); });
EM_JS(void, js_frame_drawn, (), { Module.psFrameDrawn(); });
EM_JS(void, js_console_line, (int error, const char* text),
      { (error ? console.error : console.log)(UTF8ToString(text)); });
EM_JS(void, js_sync_saves, (), { Module.psSync(); });
EM_JS(void, js_request_insets, (), { Module.psInsets(); });
// Answers 0 as well while Module.ctx is not set, so asking before there is a context does not
// count as a loss.
EM_JS(int, js_context_lost, (), { return Module.ctx && Module.ctx.isContextLost() ? 1 : 0; });
EM_JS(void, js_set_racing, (int racing), { Module.psRacing(!!racing); });
EM_JS(int, js_fullscreen, (), { return Module.psIsFullscreen() ? 1 : 0; });
EM_JS(void, js_set_fullscreen, (int on), { Module.psSetFullscreen(!!on); });
EM_JS(void, js_open_tab, (const char* url), { Module.psOpenTab(UTF8ToString(url)); });
EM_JS(void, js_vibrate, (int ms), { Module.psVibrate(ms); });
EM_JS(int, js_share, (const char* subject, const char* body),
      { return Module.psShare(UTF8ToString(subject), UTF8ToString(body)) ? 1 : 0; });

namespace ps::page {

void set_state(const char* state) {
  js_set_state(state);
}
void set_pending(const char* kind, double x, double y, const std::string& name) {
  js_set_pending(kind, x, y, name.c_str());
}
void clear_pending() {
  js_clear_pending();
}
void set_result(bool passed, int exit_code, const std::string& message) {
  js_set_result(passed, exit_code, message.c_str());
}
void first_menu_frame() {
  js_first_menu_frame();
}
void frame_drawn() {
  js_frame_drawn();
}
void console_line(bool error, const std::string& text) {
  js_console_line(error, text.c_str());
}
void sync_saves() {
  js_sync_saves();
}
void request_insets() {
  js_request_insets();
}
bool context_lost() {
  return js_context_lost() != 0;
}
void set_racing(bool racing) {
  js_set_racing(racing ? 1 : 0);
}
bool fullscreen() {
  return js_fullscreen() != 0;
}
void set_fullscreen(bool on) {
  js_set_fullscreen(on ? 1 : 0);
}
void open_tab(const std::string& url) {
  js_open_tab(url.c_str());
}
void vibrate(int ms) {
  js_vibrate(ms);
}
bool share(const std::string& subject, const std::string& body) {
  return js_share(subject.c_str(), body.c_str()) != 0;
}

}  // namespace ps::page

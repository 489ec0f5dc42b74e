// What the game tells the page around it: the window.pathsprint hook a test or a bench reads, the console,
// the browser's storage, fullscreen, new tabs and the share sheet (page.js holds the other side).
#pragma once

#include <string>

namespace ps::page {

// 'loading', 'running', 'waiting-input' or 'done'.
void set_state(const char* state);
// The script's next input, for a real pointer to perform: where control `name` is, in CSS pixels.
void set_pending(const char* kind, double x, double y, const std::string& name);
void clear_pending();
// Once every committed save is in the browser's storage: the script's verdict, and the state 'done'.
void set_result(bool passed, int exit_code, const std::string& message);
void first_menu_frame();
void frame_drawn();
// A game log line: console.log, or console.error for an error line (a fault among them).
void console_line(bool error, const std::string& text);
// Copies the saves folder to the browser's storage (coalesced while a copy is under way).
void sync_saves();
// True while the canvas's WebGL context is lost (a phone's browser may take it from a tab in the background).
bool context_lost();
// Whether a race runs (the page keeps the screen awake then).
void set_racing(bool racing);
// Asks the page for its safe-area insets now (it sends them again whenever the viewport changes).
void request_insets();
// Whether the page fills the screen; asks the browser to make it so or not (it may refuse).
bool fullscreen();
void set_fullscreen(bool on);
// Opens an address in a new tab.
void open_tab(const std::string& url);
// Vibrates the phone for `ms` milliseconds where the browser can and lets the page (after a touch); else
// nothing.
void vibrate(int ms);
// The browser's share sheet where it has one (true), else the text goes to the clipboard (false).
bool share(const std::string& subject, const std::string& body);

}  // namespace ps::page

/*
 * Connects the runtime's address and share callbacks to SDL and clears them on destruction, so the
 * runtime must outlive this object.
 */
#include "app/window/desktop_actions.h"

#include <SDL2/SDL.h>

#include "app/runtime/runtime.h"

namespace ps {

DesktopActions::DesktopActions(Runtime& rt, std::function<void(const std::string&)> notify) : rt_(rt) {
  rt.engine().device().set_url_opener([notify](const std::string& url) {
    // Zero means the launch request succeeded, not that the page has loaded.
    notify(SDL_OpenURL(url.c_str()) == 0 ? "Opening the page in your browser" : "No browser could be opened");
  });
  // The subject is dropped; only the body reaches the clipboard.
  rt.services().android().set_clipboard([notify](const std::string&, const std::string& body) {
    notify(SDL_SetClipboardText(body.c_str()) == 0 ? "Share text copied to the clipboard"
                                                   : "The clipboard is not available");
  });
}

DesktopActions::~DesktopActions() {
  rt_.engine().device().set_url_opener(nullptr);
  rt_.services().android().set_clipboard(nullptr);
}

}  // namespace ps

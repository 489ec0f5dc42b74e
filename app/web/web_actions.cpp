#include "app/web/web_actions.h"

#include "app/runtime/runtime.h"
#include "app/web/page_hook.h"
#include "game/player_options.h"

namespace ps {

namespace {
// As long as a pad's rumble on the desktop.
constexpr int kVibrateMs = 400;
}  // namespace

WebActions::WebActions(Runtime& rt, std::function<void(const std::string&)> notify)
    : rt_(rt), screen_(rt.engine().device(), &page::fullscreen, &page::set_fullscreen) {
  rt.engine().device().set_url_opener([notify](const std::string& url) {
    page::open_tab(url);
    notify("Opening the page in a new tab");
  });
  rt.services().android().set_clipboard([notify](const std::string& subject, const std::string& body) {
    if (!page::share(subject, body)) notify("Share text copied to the clipboard");
  });
  // As on the desktop, the player's switch silences the rules' vibrations too.
  rt.engine().device().set_vibrator([this] {
    if (player_options(rt_.engine()).vibration) page::vibrate(kVibrateMs);
  });
}

WebActions::~WebActions() {
  rt_.engine().device().set_url_opener(nullptr);
  rt_.services().android().set_clipboard(nullptr);
  rt_.engine().device().set_vibrator(nullptr);
}

}  // namespace ps

// What the menu's web and share buttons do in a browser: the address opens in a new tab, the share goes to
// the browser's share sheet (else the clipboard), and a notice says so. The game's vibrations shake the
// phone where the browser lets a page; the options card's fullscreen is the page's.
#pragma once

#include <functional>
#include <string>

#include "engine/device.h"

namespace ps {

class Runtime;

// Connected while it lives. Addresses reach the page only after the device's http/https check.
class WebActions {
 public:
  WebActions(Runtime& rt, std::function<void(const std::string&)> notify);
  ~WebActions();
  WebActions(const WebActions&) = delete;
  WebActions& operator=(const WebActions&) = delete;

 private:
  Runtime& rt_;
  ScreenLink screen_;
};

}  // namespace ps

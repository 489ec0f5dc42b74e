// What the menu's web and share buttons do on a desktop: the browser opens the address, the share text goes
// to the clipboard, and a notice says so.
#pragma once

#include <functional>
#include <string>

namespace ps {

class Runtime;

// Connected while it lives. `notify` shows a short text on screen. Addresses reach the browser only after
// the device's http/https check.
class DesktopActions {
 public:
  DesktopActions(Runtime& rt, std::function<void(const std::string&)> notify);
  ~DesktopActions();
  DesktopActions(const DesktopActions&) = delete;
  DesktopActions& operator=(const DesktopActions&) = delete;

 private:
  Runtime& rt_;
};

}  // namespace ps

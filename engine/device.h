// Phone-level actions: vibrate, open a web page (http and https only), fullscreen, quit.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ps {

class Log;

class Device {
 public:
  explicit Device(Log& log) : log_(log) {}

  // Counted, and passed on to whatever the platform shakes (a gamepad's rumble), when it has one.
  void vibrate() {
    ++vibrations_;
    if (vibrator_) vibrator_();
  }
  // Refuses (and logs) anything but an http or https address, so a setting cannot launch other schemes.
  bool open_url(const std::string& url);
  void quit() { quit_requested_ = true; }
  // The platform's own state where it has a screen (the window, the page), else what was last asked.
  bool fullscreen() const { return screen_is_full_ ? screen_is_full_() : fullscreen_; }
  void set_fullscreen(bool on) {
    fullscreen_ = on;
    if (screen_setter_) screen_setter_(on);
  }

  int vibrations() const { return vibrations_; }
  bool quit_requested() const { return quit_requested_; }
  const std::vector<std::string>& opened_urls() const { return opened_; }
  // The app hands opened addresses to the desktop's browser.
  void set_url_opener(std::function<void(const std::string&)> f) { opener_ = std::move(f); }
  void set_vibrator(std::function<void()> f) { vibrator_ = std::move(f); }
  void set_screen(std::function<bool()> is_full, std::function<void(bool)> setter) {
    screen_is_full_ = std::move(is_full);
    screen_setter_ = std::move(setter);
  }

 private:
  Log& log_;
  int vibrations_ = 0;
  bool quit_requested_ = false;
  std::vector<std::string> opened_;
  std::function<void(const std::string&)> opener_;
  std::function<void()> vibrator_;
  bool fullscreen_ = false;
  std::function<bool()> screen_is_full_;
  std::function<void(bool)> screen_setter_;
};

// Hands a device the platform's screen for as long as it lives.
class ScreenLink {
 public:
  ScreenLink(Device& d, std::function<bool()> is_full, std::function<void(bool)> setter) : device_(d) {
    device_.set_screen(std::move(is_full), std::move(setter));
  }
  ~ScreenLink() { device_.set_screen(nullptr, nullptr); }
  ScreenLink(const ScreenLink&) = delete;
  ScreenLink& operator=(const ScreenLink&) = delete;

 private:
  Device& device_;
};

}  // namespace ps

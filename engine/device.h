// Phone-level actions: vibrate, open a web page (http and https only), quit.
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

  int vibrations() const { return vibrations_; }
  bool quit_requested() const { return quit_requested_; }
  const std::vector<std::string>& opened_urls() const { return opened_; }
  // The app hands opened addresses to the desktop's browser.
  void set_url_opener(std::function<void(const std::string&)> f) { opener_ = std::move(f); }
  void set_vibrator(std::function<void()> f) { vibrator_ = std::move(f); }

 private:
  Log& log_;
  int vibrations_ = 0;
  bool quit_requested_ = false;
  std::vector<std::string> opened_;
  std::function<void(const std::string&)> opener_;
  std::function<void()> vibrator_;
};

}  // namespace ps

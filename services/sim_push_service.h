// The simulated push service: checks the set-up and delivers opened notifications at frame start.
#pragma once

#include <string>
#include <vector>

#include "engine/log.h"
#include "services/push_service.h"

namespace ps {

class SimPushService : public PushService {
 public:
  explicit SimPushService(Log& log) : log_(log) {}

  std::string name() const override { return "Push"; }
  void begin_setup(const std::string& app_id, const std::string& sender_number) override;
  void set_notification_opened_handler(OpenedHandler handler) override;
  void end_setup() override;
  void set_in_focus_display(InFocusDisplay mode) override { mode_ = mode; }

  // A person opens a notification; the handler hears of it at the next pump.
  void simulate_opened(NotificationOpened n) { pending_.push_back(std::move(n)); }
  void pump();

  bool set_up() const { return set_up_; }
  int setup_count() const { return setup_count_; }
  const std::string& app_id() const { return app_id_; }
  InFocusDisplay in_focus_display() const { return mode_; }

 private:
  Log& log_;
  std::string app_id_;
  OpenedHandler staged_;
  OpenedHandler handler_;
  bool in_setup_ = false;
  bool set_up_ = false;
  int setup_count_ = 0;
  InFocusDisplay mode_ = InFocusDisplay::InAppAlert;
  std::vector<NotificationOpened> pending_;
};

}  // namespace ps

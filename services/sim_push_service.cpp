/*
 * Stages a handler during set-up and passes opened notifications to it from pump. begin_setup
 * clears the staged handler, so it must be set between begin_setup and end_setup.
 */
#include "services/sim_push_service.h"

namespace ps {

void SimPushService::begin_setup(const std::string& app_id, const std::string&) {
  app_id_ = app_id;
  staged_ = nullptr;
  in_setup_ = true;
}

void SimPushService::set_notification_opened_handler(OpenedHandler handler) {
  staged_ = std::move(handler);
}

void SimPushService::end_setup() {
  if (!in_setup_) return log_.error("push: set-up ended without being begun");
  in_setup_ = false;
  if (!is_push_app_id(app_id_)) {
    return log_.error("push: app id \"" + app_id_ + "\" is not of the form 8-4-4-4-12 hex; push stays off");
  }
  handler_ = std::move(staged_);
  set_up_ = true;
  ++setup_count_;
}

// Notifications opened before the set-up wait for it, as they would on a phone.
void SimPushService::pump() {
  if (!set_up_) return;
  // Taken out before the calls, so a notification opened by the handler waits for the next pump.
  auto due = std::move(pending_);
  pending_.clear();
  // With no handler the due notifications are dropped.
  if (!handler_) return;
  for (const auto& n : due) handler_(n);
}

}  // namespace ps

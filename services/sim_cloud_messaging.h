// The simulated cloud-messaging platform: a chosen check status, then the registration token once.
#pragma once

#include <string>
#include <vector>

#include "services/cloud_messaging.h"

namespace ps {

// Checks and messages wait in lists until pump answers them. A check started from inside a check's
// callback waits for the next pump.
class SimCloudMessaging : public CloudMessaging {
 public:
  SimCloudMessaging(DependencyStatus status, std::string token) : status_(status), token_(std::move(token)) {}

  std::string platform_name() const override { return "Cloud"; }
  void check_dependencies_async(CheckDone done) override { checks_.push_back(std::move(done)); }

  // pump reads the status when it answers, so this also affects checks already waiting.
  void set_status(DependencyStatus status) { status_ = status; }
  void simulate_message(MessageReceived m) { messages_.push_back(std::move(m)); }
  void pump();

 private:
  DependencyStatus status_;
  std::string token_;
  // Stays true once the token has gone out.
  bool token_sent_ = false;
  std::vector<CheckDone> checks_;
  std::vector<MessageReceived> messages_;
};

}  // namespace ps

#include "services/sim_cloud_messaging.h"

namespace ps {

// Checks end first, so handlers subscribed in the same frame as the check hear the token.
void SimCloudMessaging::pump() {
  auto checks = std::move(checks_);
  checks_.clear();
  bool available = false;
  for (auto& done : checks) {
    done(status_);
    available = available || status_ == DependencyStatus::Available;
  }
  if (available && !token_sent_ && !token_.empty()) {
    token_sent_ = true;
    token_received.emit(TokenReceived{token_});
  }
  auto messages = std::move(messages_);
  messages_.clear();
  for (const auto& m : messages) message_received.emit(m);
}

}  // namespace ps

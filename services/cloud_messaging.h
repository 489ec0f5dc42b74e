// Cloud messaging: token and message events, and the platform's asynchronous dependency check.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/signal.h"

namespace ps {

enum class DependencyStatus {
  Available = 0,
  Disabled,
  Invalid,
  Missing,
  PermissionDenied,
  UpdateRequired,
  Updating,
  Other
};

std::string_view to_string(DependencyStatus status);
std::optional<DependencyStatus> dependency_status_from(std::string_view name);

struct TokenReceived {
  std::string token;
};

struct MessageReceived {
  std::string from;
  std::string body;
};

class CloudMessaging {
 public:
  using CheckDone = std::function<void(DependencyStatus)>;

  virtual ~CloudMessaging() = default;
  virtual std::string platform_name() const = 0;
  // The callback runs later, on the main thread at the start of a frame.
  virtual void check_dependencies_async(CheckDone done) = 0;

  Signal<TokenReceived> token_received;
  Signal<MessageReceived> message_received;
};

}  // namespace ps

// The push-notification service: set-up with the app id, the opened handler, the in-focus display mode.
#pragma once

#include <functional>
#include <string>

namespace ps {

enum class InFocusDisplay { None = 0, InAppAlert = 1, Notification = 2 };

struct NotificationOpened {
  std::string notification_id;
  std::string body;
  std::string action_id;
  std::string to_string() const;
};

class PushService {
 public:
  using OpenedHandler = std::function<void(const NotificationOpened&)>;

  virtual ~PushService() = default;
  virtual std::string name() const = 0;
  virtual void begin_setup(const std::string& app_id, const std::string& sender_number) = 0;
  virtual void set_notification_opened_handler(OpenedHandler handler) = 0;
  virtual void end_setup() = 0;
  virtual void set_in_focus_display(InFocusDisplay mode) = 0;
};

// True for the 8-4-4-4-12 hexadecimal form push app ids take.
bool is_push_app_id(const std::string& id);

}  // namespace ps

/*
 * Checks app ids group by group and formats an opened notification as text.
 */
#include "services/push_service.h"

#include <cctype>

namespace ps {

std::string NotificationOpened::to_string() const {
  return "{id: " + notification_id + ", body: " + body + ", action: " + action_id + "}";
}

bool is_push_app_id(const std::string& id) {
  static constexpr int kGroups[] = {8, 4, 4, 4, 12};
  std::size_t pos = 0;
  for (int g = 0; g < 5; ++g) {
    // Each group after the first needs a dash before it, so a valid id has 32 digits and 4 dashes,
    // 36 characters.
    if (g > 0 && (pos >= id.size() || id[pos++] != '-')) return false;
    for (int i = 0; i < kGroups[g]; ++i, ++pos) {
      if (pos >= id.size() || !std::isxdigit(static_cast<unsigned char>(id[pos]))) return false;
    }
  }
  return pos == id.size();
}

}  // namespace ps

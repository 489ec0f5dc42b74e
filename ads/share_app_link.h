// The share control: hands a subject and a text to the phone's share chooser through the Android bridge.
#pragma once

#include <string>

#include "engine/type_registry.h"

namespace ps {

class ShareAppLink : public Component {
 public:
  static constexpr std::string_view kTypeName = "ShareAppLink";
  static void reflect(TypeBuilder<ShareAppLink>& b) {
    b.field("subject", &ShareAppLink::subject)
        .field("body", &ShareAppLink::body)
        .op("shareText", &ShareAppLink::shareText);
  }

  std::string subject = "eg. subject";
  std::string body = "eg. body text";

  // A failure of the bridge reaches the caller.
  void shareText();
};

}  // namespace ps

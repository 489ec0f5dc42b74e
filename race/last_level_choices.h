// LastLevelChoices: on the win panel of the last level there is no next level, so the panel offers Home
// and says the game is done instead of showing a Next button that does nothing.
#pragma once

#include "engine/type_registry.h"

namespace ps {

class LastLevelChoices : public Component {
 public:
  static constexpr std::string_view kTypeName = "LastLevelChoices";
  static void reflect(TypeBuilder<LastLevelChoices>& b) {
    b.field("next", &LastLevelChoices::next)
        .field("upnext", &LastLevelChoices::upnext)
        .field("done", &LastLevelChoices::done);
  }

  ObjRef next;    // the Next button
  ObjRef upnext;  // what names the next level
  ObjRef done;    // shown instead on the last level

  void on_enable() override;
};

}  // namespace ps

// carcollide: a simple outcome, the lose panel a second after an obstacle strikes, the win panel after the
// finish.
#pragma once

#include "engine/type_registry.h"

namespace ps {

class carcollide : public Component {
 public:
  static constexpr std::string_view kTypeName = "carcollide";
  static void reflect(TypeBuilder<carcollide>& b) {
    b.field("fl", &carcollide::fl)
        .field("win", &carcollide::win)
        .op("lvlwin", &carcollide::lvlwin)
        .op("lvlfail", &carcollide::lvlfail);
  }

  ObjRef fl;   // the lose panel
  ObjRef win;  // the win panel

  void lvlwin();
  void lvlfail();

  void on_collision_enter(GameObject& other) override;
  void on_trigger_enter(GameObject& other) override;
};

}  // namespace ps

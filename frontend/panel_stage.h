// PanelStage: the 3D stage behind a menu panel, shown while the panel shows, with the selected runner on it.
#pragma once

#include <vector>

#include "engine/type_registry.h"

namespace ps {

class PanelStage : public Component {
 public:
  static constexpr std::string_view kTypeName = "PanelStage";
  static void reflect(TypeBuilder<PanelStage>& b) {
    b.field("stage", &PanelStage::stage).field("runners", &PanelStage::runners);
  }

  ObjRef stage;
  // In store order; the one the race would use stands on the stage, the others are hidden. Empty: none.
  std::vector<ObjRef> runners;

  void on_enable() override;
  void on_disable() override;
};

}  // namespace ps

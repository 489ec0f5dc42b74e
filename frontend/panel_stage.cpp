/*
 * Turns the stage on and off with its panel, choosing the runner again from the saved selection
 * each time the panel is enabled.
 */
#include "frontend/panel_stage.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/saved.h"

namespace ps {

void PanelStage::on_enable() {
  stage->set_active(true);
  if (runners.empty()) return;
  const int shown = saved::selected_car(engine());
  for (std::size_t i = 0; i < runners.size(); ++i) runners[i]->set_active(static_cast<int>(i) == shown);
}

void PanelStage::on_disable() {
  stage->set_active(false);
}

}  // namespace ps

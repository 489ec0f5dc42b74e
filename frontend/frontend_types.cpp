/*
 * Adds the front end's component classes to the registry and installs the reset of their
 * class-wide fields. Both can be repeated: add() returns the entry already there, and the same
 * reset is kept once.
 */
#include "frontend/frontend_types.h"

#include "engine/statics.h"
#include "frontend/car_rotation.h"
#include "frontend/car_selection.h"
#include "frontend/level_grid.h"
#include "frontend/loading_screen.h"
#include "frontend/menu_manager.h"
#include "frontend/next_race.h"
#include "frontend/options_panel.h"
#include "frontend/panel_stage.h"
#include "frontend/privacy_choices.h"
#include "frontend/purchase_cheer.h"
#include "frontend/store_hints.h"
#include "game/resets.h"

namespace ps {

namespace {
// The class-wide fields back to their start values: a fresh launch, or the next test.
void reset_frontend_statics() {
  // A new class-wide field in this folder needs its start value restored here too, or one test's
  // value carries into the next.
  MenuManager::IsSound = true;
}
}  // namespace

void register_frontend_types(TypeRegistry& r) {
  r.add<MenuManager>();
  r.add<CarSelection>();
  r.add<CarRotation>();
  r.add<StoreHints>();
  r.add<PrivacyChoices>();
  r.add<PurchaseCheer>();
  r.add<LevelGrid>();
  r.add<OptionsPanel>();
  r.add<NextRace>();
  r.add<PanelStage>();
  r.add<LoadingScreen>();
  register_static_reset(&reset_frontend_statics);
  register_game_resets();
}

}  // namespace ps

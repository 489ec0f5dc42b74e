/*
 * Adds the race components to the type registry and hands over the function that restores the
 * race's class-wide values. Registering does not run that function; it only passes on its address.
 */
#include "race/race_types.h"

#include "engine/statics.h"
#include "engine/type_registry.h"
#include "game/resets.h"
#include "race/camera_director.h"
#include "race/cash_count_up.h"
#include "race/footfalls.h"
#include "race/game_manager.h"
#include "race/hold_hint.h"
#include "race/knock_burst.h"
#include "race/last_level_choices.h"
#include "race/level_sky.h"
#include "race/path_input_demo.h"
#include "race/race_hud.h"
#include "race/race_result.h"
#include "race/race_sounds.h"
#include "race/smooth_follow.h"

namespace ps {

namespace {
// The class-wide fields back to their start values: a fresh launch, or the next test.
void reset_race_statics() {
  GameManager::instance = nullptr;
  GameManager::score = 0;
  // speedupcar and speedupcarAuto are views of this one value, so None makes the first false and
  // the second true.
  HoldFlag::state = HoldState::None;
  RaceResult::reset();
  // RaceHud::update only ever sets this, so without the reset the hold hint would stay hidden.
  RaceHud::held_once = false;
}
}  // namespace

void register_race_types(TypeRegistry& r) {
  r.add<GameManager>();
  r.add<PathInputDemo>();
  r.add<SmoothFollow>();
  r.add<RaceHud>();
  r.add<LastLevelChoices>();
  r.add<RaceSounds>();
  r.add<CashCountUp>();
  r.add<LevelSky>();
  r.add<CameraDirector>();
  r.add<Footfalls>();
  r.add<KnockBurst>();
  r.add<HoldHint>();
  register_static_reset(&reset_race_statics);
  register_game_resets();
}

}  // namespace ps

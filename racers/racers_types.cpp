/*
 * Adds the behaviours to the type registry and installs the reset of their static fields, which
 * belong to no single component and so keep their values until something sets them again.
 */
#include "racers/racers_types.h"

#include "engine/statics.h"
#include "engine/type_registry.h"
#include "game/resets.h"
#include "racers/ai_character_code.h"
#include "racers/carcollide.h"
#include "racers/cash.h"
#include "racers/checkpoint.h"
#include "racers/crown.h"
#include "racers/crown_hud.h"
#include "racers/finish.h"
#include "racers/oppocontrol.h"
#include "racers/particles.h"
#include "racers/pickup_look.h"
#include "racers/playercontrol.h"
#include "racers/star_pop.h"
#include "racers/stopchar.h"

namespace ps {

namespace {
// The class-wide fields back to their start values: a fresh launch, or the next test.
void reset_racers_statics() {
  // This one value stands behind playercontrol::isPlayer and the three oppocontrol flags, so
  // setting it clears all four.
  CrownFlag::holder = CrownHolder::None;
  // Null, so that no pointer to a component of the earlier run is left.
  finish::instance = nullptr;
  crown::isPlayer = false;
  crown::isOp1 = false;
  crown::instance = nullptr;
}
}  // namespace

void register_racers_types(TypeRegistry& r) {
  r.add<playercontrol>();
  r.add<oppocontrol>();
  r.add<AiCharacterCode>();
  r.add<stopchar>();
  r.add<finish>();
  r.add<checkpoint>();
  r.add<particles>();
  r.add<carcollide>();
  r.add<cash>();
  r.add<crown>();
  r.add<CrownHud>();
  r.add<PickupLook>();
  r.add<StarPop>();
  register_static_reset(&reset_racers_statics);
  register_game_resets();
}

}  // namespace ps

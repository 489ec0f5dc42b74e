#include "racers/racers_types.h"

#include "engine/type_registry.h"
#include "racers/ai_character_code.h"
#include "racers/carcollide.h"
#include "racers/cash.h"
#include "racers/checkpoint.h"
#include "racers/crown.h"
#include "racers/finish.h"
#include "racers/oppocontrol.h"
#include "racers/particles.h"
#include "racers/playercontrol.h"
#include "racers/stopchar.h"

namespace ps {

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
}

}  // namespace ps

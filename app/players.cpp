/*
 * Boots the runtime first, then builds the bot and after it the script's player, since that one's
 * constructor takes the bot.
 */
#include "app/players.h"

#include <utility>

#include "app/runtime/runtime.h"

namespace ps {

Players start_players(Runtime& rt, std::optional<int> race, std::optional<Script> script, bool autoplay) {
  if (race)
    rt.boot_into_race(*race);
  else
    rt.boot();
  Players p;
  p.bot = std::make_unique<Autoplay>(rt);
  p.bot->set_enabled(autoplay);
  if (script) p.script = std::make_unique<ScriptPlayer>(rt, std::move(*script), *p.bot);
  return p;
}

}  // namespace ps

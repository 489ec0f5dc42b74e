// What acts before the frames of every run, in the window, the page and headless alike: the boot the
// command line asks for, the autoplay bot and the script's player.
#pragma once

#include <memory>
#include <optional>

#include "app/bot/autoplay.h"
#include "app/script/script.h"
#include "app/script/script_player.h"

namespace ps {

class Runtime;

struct Players {
  std::unique_ptr<Autoplay> bot;
  std::unique_ptr<ScriptPlayer> script;  // none without a script
};

// Boots straight into the race of level `race`, or at the boot scene, then attaches the bot (playing when
// `autoplay`) and the script's player, which acts before the bot in each frame.
Players start_players(Runtime& rt, std::optional<int> race, std::optional<Script> script, bool autoplay);

}  // namespace ps

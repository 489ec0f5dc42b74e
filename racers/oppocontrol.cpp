/*
 * Runs an opponent from triggers and delayed calls: an obstacle starts the fall, get-up and resume
 * chain, the finish starts the lost-race step, and a crown changes the shared holder. The crown
 * flags are static, so the opponents read and write the same ones, and update turns them into
 * markers. The path follower is switched off on load, and opporesume switches it on.
 */
#include "racers/oppocontrol.h"

#include <string>

#include "ads/ad_manager.h"
#include "engine/engine.h"
#include "engine/path.h"
#include "game/menu_statics.h"
#include "game/runner_state.h"
#include "game/tags.h"
#include "race/race_result.h"
#include "racers/crown_marker.h"
#include "racers/playercontrol.h"
#include "services/services.h"

namespace ps {
namespace {

// Not 0: the clock keeps crawling, so pending steps still come due one day.
constexpr float kLostTimeScale = 0.0001f;

PathFollower& follower(GameObject& o) {
  return o.require_component<PathFollower>();
}

}  // namespace

void oppocontrol::on_load() {
  follower(game_object()).set_enabled(false);
}

void oppocontrol::on_start() {
  // These take the crown back only from an opponent; if the player holds it, it stays there.
  isOPP1 = false;
  isOPP2 = false;
  isOPP3 = false;
}

void oppocontrol::update() {
  show_crown_marker(Opponent, tags::kOpponentCrowns[0], isOPP1);
  show_crown_marker(Opponent2, tags::kOpponentCrowns[1], isOPP2);
  show_crown_marker(Opponent3, tags::kOpponentCrowns[2], isOPP3);
}

void oppocontrol::on_trigger_enter(GameObject& other) {
  GameObject& self = game_object();
  if (other.compare_tag(tags::kObstacle)) {
    engine().log().info("something;");
    follower(self).pause(0);
    set_runner_state(self, RunnerState::KnockedDown);
    // The runner lies for 2.5 seconds and gets up for 2.0, so resume() comes 4.5 seconds after the
    // hit.
    invoke(&oppocontrol::death_idle, 2.5);
  } else if (other.compare_tag(tags::kFinish) && RaceResult::cross(RaceSide::Opponent)) {
    engine().log().info("opponent reached finish point");
    follower(self).stop();
    set_runner_state(self, RunnerState::Celebrating);
    invoke(&oppocontrol::lvlfail, 0.5);
  }
  take_crown(other);
}

void oppocontrol::take_crown(GameObject& pickup) {
  struct Branch {
    std::string_view own_tag;
    const char* line;
    CrownFlag* flag;
  };
  const Branch branches[] = {{tags::kOpponents[0], "OPO01", &isOPP1},
                             {tags::kOpponents[1], "OPO02", &isOPP2},
                             {tags::kOpponents[2], "OPO03", &isOPP3}};
  for (const Branch& b : branches) {
    if (!pickup.compare_tag(tags::kCrown) || !game_object().compare_tag(b.own_tag)) continue;
    engine().log().info(b.line);
    // Clearing the tag keeps another runner from taking the same crown, and makes the remaining
    // passes of this loop skip.
    pickup.set_tag(std::string(tags::kUntagged));
    isOPP1 = isOPP2 = isOPP3 = false;
    *b.flag = true;
    // The holder is already this opponent, so this false changes nothing: a flag gives up the
    // crown only for its own runner.
    playercontrol::isPlayer = false;
  }
}

void oppocontrol::death_idle() {
  set_runner_state(game_object(), RunnerState::GettingUp);
  invoke(&oppocontrol::resumeControl, 2.0);
}

void oppocontrol::resumeControl() {
  follower(game_object()).resume();
  set_runner_state(game_object(), RunnerState::RunningOnPath);
}

void oppocontrol::lvlfail() {
  engine().clock().set_time_scale(kLostTimeScale);
  failpanel->set_active(true);
  analytics().log_event("race_lose_" + std::to_string(MenuStatics::CurrentLevel));
  RaceResult::finish();
  ad_instance().ShowInterstitail();
}

void oppocontrol::opporesume() {
  follower(game_object()).set_enabled(true);
}

}  // namespace ps

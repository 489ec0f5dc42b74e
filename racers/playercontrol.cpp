#include "racers/playercontrol.h"

#include <array>
#include <limits>
#include <string>

#include "ads/ad_manager.h"
#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "game/menu_statics.h"
#include "game/runner_state.h"
#include "game/saved.h"
#include "game/tags.h"
#include "race/game_manager.h"
#include "race/path_input_demo.h"
#include "race/race_result.h"
#include "racers/crown_marker.h"
#include "racers/oppocontrol.h"
#include "services/services.h"

namespace ps {
namespace {

constexpr int kWinCash = 500;

using P = playercontrol;
constexpr std::array<ObjRef P::*, 16> kFigures{
    &P::audi,  &P::audi1, &P::audi2,  &P::audi3,  &P::audi4,  &P::audi5,  &P::audi6,  &P::audi7,
    &P::audi8, &P::audi9, &P::audi10, &P::audi11, &P::audi12, &P::audi13, &P::audi14, &P::audi15};
constexpr std::array<CompRef<ParticleEffect> P::*, 10> kVictories{
    &P::victory,  &P::victory1, &P::victory2, &P::victory3, &P::victory4,
    &P::victory5, &P::victory6, &P::victory7, &P::victory8, &P::victory9};

// "audi", "audi1" .. "audi15": the first of a numbered run of fields carries no number.
std::string numbered(const char* base, std::size_t i) {
  return i == 0 ? base : base + std::to_string(i);
}

}  // namespace

void playercontrol::reflect(TypeBuilder<playercontrol>& b) {
  b.field("winpanel", &P::winpanel);
  for (std::size_t i = 0; i < kFigures.size(); ++i) b.field(numbered("audi", i), kFigures[i]);
  b.field("emojis", &P::emojis);
  for (std::size_t i = 0; i < kVictories.size(); ++i) b.field(numbered("victory", i), kVictories[i]);
  b.field("playercrown", &P::playercrown)
      .op("win", &P::win)
      .op("deathtoidle", &P::deathtoidle)
      .op("hideemoji", &P::hideemoji)
      .op("resumeCarControl", &P::resumeCarControl)
      .op("carplay", &P::carplay);
}

void playercontrol::on_start() {
  for (auto effect : kVictories) (this->*effect)->stop();
  isPlayer = false;
}

void playercontrol::update() {
  show_crown_marker(playercrown, tags::kPlayerCrown, isPlayer);
}

void playercontrol::on_trigger_enter(GameObject& other) {
  if (other.compare_tag(tags::kFinish)) reach_finish();
  if (other.compare_tag(tags::kObstacle)) knock_down(other);
  if (other.compare_tag(tags::kCrown)) {
    other.set_tag(std::string(tags::kUntagged));
    isPlayer = true;
    oppocontrol::isOPP1 = false;
    oppocontrol::isOPP2 = false;
    oppocontrol::isOPP3 = false;
  }
}

void playercontrol::reach_finish() {
  if (!RaceResult::cross(RaceSide::Player)) return;
  carplay();
  for (auto figure : kFigures) (this->*figure)->require_component<Animator>().set_integer("audi", 2);
  set_runner_state(game_object(), RunnerState::Celebrating);
  invoke(&playercontrol::win, 2.0);
  for (auto effect : kVictories) (this->*effect)->play();
}

void playercontrol::knock_down(GameObject& obstacle) {
  engine().log().info("player hit an obstacle");
  carplay();
  if (GameManager::isrunning && !GameManager::isidle)
    set_runner_state(game_object(), RunnerState::KnockedDownRunning);
  if (!GameManager::isrunning && GameManager::isidle)
    set_runner_state(game_object(), RunnerState::KnockedDownStanding);
  int pick = engine().random().range(0, static_cast<int>(emojis.size()));
  at(emojis, pick)->set_active(true);
  invoke(&playercontrol::deathtoidle, 2.0);
  invoke(&playercontrol::hideemoji, 0.75);
  invoke(&playercontrol::resumeCarControl, 2.8);
  obstacle.set_tag(std::string(tags::kUntagged));
}

void playercontrol::carplay() {
  engine().log().info("runner control off");
  game_object().require_component<PathInputDemo>().set_enabled(false);
}

// Once the race has its result the runner stays where it is: a winner has finished, a loser was halted.
void playercontrol::resumeCarControl() {
  if (RaceResult::decided()) return;
  game_object().require_component<PathInputDemo>().set_enabled(true);
}

void playercontrol::deathtoidle() {
  set_runner_state(game_object(), RunnerState::PlayerGettingUp);
}

void playercontrol::hideemoji() {
  for (auto& emoji : emojis) emoji->set_active(false);
}

void playercontrol::win() {
  winpanel->set_active(true);
  int level = MenuStatics::CurrentLevel;
  {
    // The reward and the progress it comes with reach the disk together or not at all, and before the
    // panel showing them is drawn.
    Prefs::Batch reward(engine().prefs(), Prefs::Commit::Synced);
    // A save edited up to the top of the range stays there instead of wrapping round to a debt.
    int held = saved::kTotalCash.read(engine());
    int cash =
        held > std::numeric_limits<int>::max() - kWinCash ? std::numeric_limits<int>::max() : held + kWinCash;
    saved::kTotalCash.write(engine(), cash);
    engine().log().info("check level score ::: " + std::to_string(cash));
    // Never beyond the top of the key's range: one win past it would raise it out of bounds.
    int unlocked = saved::kUnlockLevel.read(engine());
    if (unlocked < saved::kUnlockLevel.range->hi && level >= unlocked)
      saved::kUnlockLevel.write(engine(), unlocked + 1);
  }
  engine().log().info("Current lvl in comp" + std::to_string(level));
  analytics().log_event("race_win_" + std::to_string(level));
  RaceResult::finish();
  ad_instance().showSecondaryInterstitial();
}

}  // namespace ps

/*
 * Runs a race on the level held in MenuStatics::CurrentLevel. Loading plays the sound and picks
 * the environment; on_start then clears the last result, shows the saved runner, gives it the
 * level's path and looks up the opponents, and startplay sets the race going. The hold control
 * reaches the runner through PathInputDemo's static flags, and the remaining methods answer panels
 * and scene changes. on_start has to come before startplay, which uses the Player and opponent
 * fields filled there.
 */
#include "race/game_manager.h"

#include <array>
#include <string>
#include <utility>

#include "ads/ad_manager.h"
#include "engine/engine.h"
#include "engine/path.h"
#include "game/menu_statics.h"
#include "game/runner_state.h"
#include "game/saved.h"
#include "game/scenes.h"
#include "race/level_catalogue.h"
#include "race/path_input_demo.h"
#include "race/race_result.h"

namespace ps {
namespace {

// Slowed rather than stopped: 100 real seconds of pause still move game time on by one.
constexpr float kPausedTimeScale = 0.01f;

// The five environment sets: floor and buildings of set 1, then set 2, and so on.
constexpr std::array<std::pair<ObjRef GameManager::*, ObjRef GameManager::*>, levels::kEnvironmentSets> kSets{
    {
        {&GameManager::floor1, &GameManager::build1},
        {&GameManager::floor2, &GameManager::build2},
        {&GameManager::floor3, &GameManager::build3},
        {&GameManager::floor4, &GameManager::build4},
        {&GameManager::floor5, &GameManager::build5},
    }};

}  // namespace

void GameManager::reflect(TypeBuilder<GameManager>& b) {
  b.field("cars", &GameManager::cars)
      .field("pausepanel", &GameManager::pausepanel)
      .field("failpanel", &GameManager::failpanel)
      .field("levels", &GameManager::levels)
      .field("carwp", &GameManager::carwp)
      .field("waypointContainerA", &GameManager::waypointContainerA)
      .field("game", &GameManager::game)
      .field("lvl_numbar", &GameManager::lvl_numbar)
      .field("levelnext", &GameManager::levelnext)
      .state("lvlno", &GameManager::lvlno)
      .state("lvlno1", &GameManager::lvlno1)
      .state("Player", &GameManager::Player)
      .field("CarPositions", &GameManager::CarPositions)
      .field("tap", &GameManager::tap)
      .field("floor1", &GameManager::floor1)
      .field("build1", &GameManager::build1)
      .field("floor2", &GameManager::floor2)
      .field("build2", &GameManager::build2)
      .field("build3", &GameManager::build3)
      .field("build4", &GameManager::build4)
      .field("floor3", &GameManager::floor3)
      .field("floor4", &GameManager::floor4)
      .field("floor5", &GameManager::floor5)
      .field("build5", &GameManager::build5)
      .field("start", &GameManager::start)
      .state("oppoch1", &GameManager::oppoch1)
      .state("oppoch2", &GameManager::oppoch2)
      .state("oppoch3", &GameManager::oppoch3)
      .op("startplay", &GameManager::startplay)
      .op("speedupCar", &GameManager::speedupCar)
      .op("speedDownCar", &GameManager::speedDownCar)
      .op("pause", &GameManager::pause)
      .op("resume", &GameManager::resume)
      .op("restart", &GameManager::restart)
      .op("next", &GameManager::next)
      .op("home", &GameManager::home)
      .op("oppostop", &GameManager::oppostop)
      .op("fail", &GameManager::fail)
      .op("playeroppo", &GameManager::playeroppo)
      .op("speed_incr", &GameManager::speed_incr)
      .op("speed_norm", &GameManager::speed_norm)
      .op("environment", &GameManager::environment)
      .op("setlevels", &GameManager::setlevels);
}

// Reads the saved choice at each call, while Player keeps the runner picked in on_start.
GameObject& GameManager::chosen_car() {
  return at(cars, saved::selected_car(engine())).get();
}

void GameManager::on_load() {
  game->play();
  environment();
}

void GameManager::environment() {
  auto set = levels::environment_set(MenuStatics::CurrentLevel);
  // A level with no set of its own leaves the floors and buildings as the scene has them.
  if (!set) return;
  for (int s = 1; s <= levels::kEnvironmentSets; ++s) {
    // Sets count from 1 and the table from 0: for set 3, entry 2 is switched on and the other four
    // pairs off.
    auto [floor, build] = kSets[static_cast<std::size_t>(s - 1)];
    (this->*floor)->set_active(s == *set);
    (this->*build)->set_active(s == *set);
  }
}

void GameManager::on_start() {
  // These flags are static and outlive a scene load, so the last race's hold has to be cleared
  // here.
  isrunning = false;
  isidle = false;
  RaceResult::reset();
  Log& log = engine().log();
  for (std::size_t i = 0; i < cars.size(); ++i) {
    int chosen = saved::selected_car(engine());
    cars[i]->set_active(static_cast<int>(i) == chosen);
    // The same runner on every pass; with no cars, Player is left as it was.
    Player = at(cars, chosen);
    log.info("runner " + std::to_string(i) + " set up");
  }
  log.info("Selected player in gameplay is " + std::to_string(saved::selected_car(engine())));
  setlevels();
  // Level indices start at 0 and the labels at 1: index 4 shows 5, with 6 as the next level.
  lvlno = MenuStatics::CurrentLevel + 1;
  lvl_numbar->text = std::to_string(lvlno);
  lvlno1 = MenuStatics::CurrentLevel + 2;
  levelnext->text = std::to_string(lvlno1);
  look_up_opponents(MenuStatics::CurrentLevel, opponents());
}

// Leaves one level object and its path active. A current level outside the list switches them all
// off and gives the runner no path.
void GameManager::setlevels() {
  int current = MenuStatics::CurrentLevel;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    bool is_current = static_cast<int>(i) == current;
    levels[i]->set_active(is_current);
    // carwp is indexed by level too, so it needs an entry for each one in levels.
    at(carwp, static_cast<long long>(i))->set_active(is_current);
    if (!is_current) continue;
    auto& path = at(carwp, current)->require_component<WaypointPath>();
    chosen_car().require_component<PathFollower>().set_path(path);
    engine().log().info("level " + std::to_string(current) + " path given to the runner");
  }
}

void GameManager::startplay() {
  RaceResult::start();
  tap->set_active(false);
  start->set_active(true);
  Player->require_component<PathInputDemo>().set_enabled(true);
  OpponentFields fields = opponents();
  // Only the first k opponents are touched: with k = 2, oppoch1 and oppoch2 set off and oppoch3 is
  // left alone. k may not exceed the three fields.
  int k = levels::opponent_count(MenuStatics::CurrentLevel);
  for (int i = 0; i < k; ++i) {
    GameObject& opponent = fields[static_cast<std::size_t>(i)]->get();
    opponent.require_component<PathFollower>().set_enabled(true);
    set_runner_state(opponent, RunnerState::RunningOnPath);
  }
}

void GameManager::speedupCar() {
  hold_control(true);
}

void GameManager::speedDownCar() {
  hold_control(false);
}

// Sets both pairs of flags to opposite values, so after the first press or release exactly one of
// each pair is on.
void GameManager::hold_control(bool pressed) {
  isrunning = pressed;
  isidle = !pressed;
  engine().log().info(pressed ? "hold pressed" : "hold released");
  PathInputDemo::speedupcar = pressed;
  PathInputDemo::speedupcarAuto = !pressed;
  set_runner_state(chosen_car(), pressed ? RunnerState::Running : RunnerState::Standing);
}

void GameManager::pause() {
  engine().clock().set_time_scale(kPausedTimeScale);
  pausepanel->set_active(true);
  ad_instance().ShowInterstitail();
  ad_instance().hideBanner();
}

void GameManager::resume() {
  engine().clock().set_time_scale(1);
  pausepanel->set_active(false);
  ad_instance().showBanner();
}

// CurrentLevel is left alone, so the same level loads again, at full speed even when coming from a
// pause.
void GameManager::restart() {
  engine().clock().set_time_scale(1);
  engine().load_scene(scenes::kRace.index);
  ad_instance().showBanner();
}

void GameManager::next() {
  if (MenuStatics::CurrentLevel >= levels::kLastLevel) return;
  // Raised before the load, because the new scene's environment and on_start read it.
  MenuStatics::CurrentLevel = MenuStatics::CurrentLevel + 1;
  engine().load_scene(scenes::kRace.index);
}

// Goes back to the splash scene, not straight to the main menu.
void GameManager::home() {
  engine().clock().set_time_scale(1);
  engine().load_scene(scenes::kSplash.index);
  ad_instance().hideRectangle();
  ad_instance().hidebaraBanner();
}

// Only shows the panel; the clock and the runners carry on.
void GameManager::fail() {
  failpanel->set_active(true);
}

// Stops the first opponent alone, which must have been looked up.
void GameManager::oppostop() {
  oppoch1->require_component<PathFollower>().stop();
}

// Takes back the enabling done in startplay, so the player's input component no longer runs.
void GameManager::playeroppo() {
  Player->require_component<PathInputDemo>().set_enabled(false);
}

}  // namespace ps

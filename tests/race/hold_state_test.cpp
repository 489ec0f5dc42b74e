// The hold flags are views of one state: what each reads after the writes the race makes.
#include "race/hold_state.h"

#include <gtest/gtest.h>

#include <functional>

#include "race/game_manager.h"
#include "race/path_input_demo.h"

namespace ps {
namespace {

// The expected flags follow from the state alone: isrunning and speedupcar are true only in Held,
// isidle only in Released, and speedupcarAuto in both None and Released.
TEST(HoldState, TheFourFlagsReadOneState) {
  struct Case {
    const char* what;
    std::function<void()> writes;
    HoldState state;
  };
  // The order matters, since each case starts from the state the one before it left. Setting
  // speedupcarAuto to true therefore keeps None in the second case and Released in the last.
  const Case cases[] = {
      {"a race starts", [] { GameManager::isrunning = GameManager::isidle = false; }, HoldState::None},
      {"a runner starts before any press",
       [] {
         PathInputDemo::speedupcar = false;
         PathInputDemo::speedupcarAuto = true;
       },
       HoldState::None},
      {"pressed",
       [] {
         GameManager::isrunning = true;
         GameManager::isidle = false;
         PathInputDemo::speedupcar = true;
         PathInputDemo::speedupcarAuto = false;
       },
       HoldState::Held},
      {"released",
       [] {
         GameManager::isrunning = false;
         GameManager::isidle = true;
         PathInputDemo::speedupcar = false;
         PathInputDemo::speedupcarAuto = true;
       },
       HoldState::Released},
      {"the runner's own release", [] { PathInputDemo::speedupcarAuto = true; }, HoldState::Released},
  };
  // Starting from Held makes the first case prove that its writes really clear the state.
  HoldFlag::state = HoldState::Held;
  for (const Case& c : cases) {
    c.writes();
    EXPECT_EQ(HoldFlag::state, c.state) << c.what;
    EXPECT_EQ(GameManager::isrunning, c.state == HoldState::Held) << c.what;
    EXPECT_EQ(GameManager::isidle, c.state == HoldState::Released) << c.what;
    EXPECT_EQ(PathInputDemo::speedupcar, c.state == HoldState::Held) << c.what;
    EXPECT_EQ(PathInputDemo::speedupcarAuto, c.state != HoldState::Held) << c.what;
  }
  // The state is static, so it is put back for whichever test runs next in this process.
  HoldFlag::state = HoldState::None;
}

}  // namespace
}  // namespace ps

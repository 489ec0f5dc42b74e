/*
 * Lets the bot play chosen levels of the real content with a given runner and expects each race to
 * be won. A test boots the runtime, stores the runner in the saved values, enters the race scene,
 * and then steps until the driver's run is finished and its results can be read.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>

#include "app/bot/autoplay.h"
#include "app/bot/race_driver.h"
#include "app/runtime/runtime.h"
#include "game/menu_statics.h"
#include "game/saved.h"
#include "game/scenes.h"
#include "tests/support/case_names.h"

namespace ps::test {
namespace {

struct Races {
  int runner;
  std::vector<int> levels;
};
void PrintTo(const Races& r, std::ostream* os) {
  *os << "runner " << r.runner << ", " << r.levels.size() << " levels";
}

// Straight levels fall to the free runner; the late levels that the bot loses with it fall to the
// runner that one win pays for.
class BotRaces : public ::testing::TestWithParam<Races> {};

TEST_P(BotRaces, TheBotWinsWithThisRunner) {
  RuntimeOptions ro;
  ro.content_dir = std::filesystem::path(PS_SOURCE_DIR) / "content";
  Runtime rt(ro);
  rt.boot();
  rt.engine().prefs().set_int(saved::kSelectedCar.key, GetParam().runner);
  rt.engine().prefs().set_int(saved::purchased_car(GetParam().runner).key, 1);
  rt.step();
  // This is static state shared by the tests in the process, so it is set anew before the scene is
  // loaded.
  MenuStatics::CurrentLevel = GetParam().levels.front();
  rt.engine().load_scene(scenes::kRace.name);
  rt.step();
  Autoplay bot(rt);
  // The driver gets a raw pointer to this file. Locals are destroyed in reverse order, so
  // declaring the file first keeps it open for as long as the driver exists.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> table(std::tmpfile(), &std::fclose);
  RaceDriver driver(rt, bot, GetParam().levels, false, table.get());
  while (!rt.finished()) rt.step();
  // A run that ended early would have too few results, and the loop below alone would not notice.
  ASSERT_EQ(driver.results().size(), GetParam().levels.size());
  for (const RaceResult& r : driver.results()) EXPECT_EQ(r.outcome, "won") << "level " << r.level;
}

INSTANTIATE_TEST_SUITE_P(Content, BotRaces,
                         ::testing::Values(Races{0, {0, 7, 13, 19}}, Races{1, {35, 40, 43, 45}}),
                         CaseNames{});

}  // namespace
}  // namespace ps::test

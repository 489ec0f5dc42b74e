/*
 * Checks what a player keeps when the game stops, using a prefs store on disk in a folder of its
 * own. One test closes the store and starts a second engine on the same folder; the other
 * interrupts a purchase at its writes and reopens the folder to see what was kept. Messages from
 * the store are collected and must stay empty.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

#include "tests/frontend/menu_world.h"
#include "tests/support/kill_at_write.h"

namespace ps::test {
namespace {

namespace fs = std::filesystem;

class RestartTest : public MenuWorld {
 protected:
  fs::path dir = fs::temp_directory_path() / ("ps_restart_" + std::to_string(getpid()));
  // Clears what an earlier process with the same id may have left, so the first run starts without
  // saved values.
  void SetUp() override { fs::remove_all(dir); }
  void TearDown() override { fs::remove_all(dir); }
  std::unique_ptr<Prefs> open_prefs() {
    return Prefs::open(dir, [this](const std::string& line) { store_errors.push_back(line); });
  }
  std::vector<std::string> store_errors;
};

TEST_F(RestartTest, ANewRunKeepsSoundCashAndPurchasesAndStartsAtLevelZero) {
  engine.set_prefs(open_prefs());
  load_menu();
  frames(1);
  menu().OnClickSound();
  menu().play();
  frames(1);
  store().RightButton();
  store().PurchaseCar();
  menu().load_level(4);
  // The first store is released before the same folder is opened again for the next run.
  engine.set_prefs(nullptr);  // the application closes

  // Static fields outlive an engine within one process, so they are reset by hand to imitate a
  // fresh start.
  reset_class_wide_fields();
  EXPECT_EQ(MenuManager::CurrentLevel, 0);
  EXPECT_TRUE(MenuManager::IsSound);
  Engine next_run;
  next_run.set_prefs(open_prefs());
  next_run.load_scene_text(menu_scene_text(6), "menu.json");
  next_run.step();
  EXPECT_TRUE(next_run.audio_paused());
  EXPECT_FALSE(MenuManager::IsSound);
  next_run.find("mm")->require_component<MenuManager>().play();
  next_run.step();
  auto& shop = next_run.find("storepanel")->require_component<CarSelection>();
  shop.RightButton();
  EXPECT_EQ(next_run.find("CarPrice")->require_component<TextLabel>().text, "Ready");
  // The opening gift of 100 paid for item 1. The saved 0 is kept and not topped up again.
  EXPECT_EQ(next_run.prefs().get_int("TotalCash"), 0);
  EXPECT_TRUE(store_errors.empty());
}

TEST_F(RestartTest, APurchaseKilledAtAnyWriteLeavesTheCashAndTheRunnerTogether) {
  using State = std::pair<int, int>;  // cash, owned
  // Opens the folder anew, so the pair comes from what reached the disk and not from the engine's
  // memory. Item 1 costs 100, which leaves either 600 and not owned or 500 and owned.
  auto state = [this] {
    auto prefs = open_prefs();
    return State{prefs->get_int("TotalCash"), prefs->get_int("PurchasedCar1")};
  };
  expect_all_or_nothing(
      [this] {
        fs::remove_all(dir);
        engine.set_prefs(open_prefs());
        engine.prefs().set_int("TotalCash", 600);
        load_menu();
        frames(1);
        menu().play();
        frames(1);
        store().RightButton();
        // Armed only now, so that the set-up and the selection saved by RightButton() are not
        // among the interrupted writes.
        arm_kill_switch();
        store().PurchaseCar();
      },
      state, State(600, 0), State(500, 1));
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(store_errors.empty()) << store_errors.front();
}

}  // namespace
}  // namespace ps::test

/*
 * Carries a run from the boot scene into the menu and checks that the ad manager created in the
 * first scene still serves the second. Both scenes are written to files and registered by name, so
 * the engine changes scene by itself; the test then presses menu buttons and reads which ad is on
 * screen after each.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/scenes.h"
#include "tests/frontend/menu_world.h"

namespace ps::test {
namespace {

namespace fs = std::filesystem;

// The real manager from the boot scene serves the menu: no double in between.
class BootToMenuTest : public SimWorld {
 protected:
  BootToMenuTest() {
    register_frontend_types(types());
    fs::create_directories(dir);
    std::string boot = boot_scene_text();
    // The leading comma makes the splash one more list entry, placed in front of the last closing
    // brackets of the boot text.
    boot.insert(boot.rfind("]}"), R"(,{"name":"splash","components":[{"type":"loadmain"}]})");
    std::ofstream(dir / "boot.json") << boot;
    std::ofstream(dir / "menu.json") << menu_scene_text(6);
    engine.scenes().add(std::string(scenes::kSplash.name), dir / "boot.json");
    engine.scenes().add(std::string(scenes::kMainMenu.name), dir / "menu.json");
  }
  ~BootToMenuTest() override { fs::remove_all(dir); }
  fs::path dir = fs::temp_directory_path() / ("ps_boot_menu_" + std::to_string(getpid()));
};

TEST_F(BootToMenuTest, TheMenuShowsTheBannerFromTheManagerTheBootSceneMade) {
  engine.load_scene_now(0);
  seconds(3.05);
  ASSERT_EQ(engine.scene_name(), scenes::kMainMenu.name);
  EXPECT_EQ(on_screen(), std::vector<std::string>{"banner"});
  auto& menu = engine.find("mm")->require_component<MenuManager>();
  menu.play();
  EXPECT_TRUE(on_screen().empty());
  menu.storeback();
  menu.exit();
  // The interstitial is up within a tenth of a second and has closed within the next two, so the
  // banner can return on no().
  seconds(0.1);
  EXPECT_EQ(on_screen(), std::vector<std::string>{"interstitial"});
  seconds(2.0);
  EXPECT_EQ(logged("interstitial closed."), 1u);
  menu.no();
  EXPECT_EQ(on_screen(), std::vector<std::string>{"banner"});
  EXPECT_EQ(faults(), 0u);
}

}  // namespace
}  // namespace ps::test

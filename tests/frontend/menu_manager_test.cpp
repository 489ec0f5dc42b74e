/*
 * Runs the main menu inside a test engine and checks what it does to saved preferences, sound,
 * panels, ads and scene loading. Each test sets preferences or engine state first, since the menu
 * reads them as it starts, then calls load_menu and usually steps one frame before looking. Button
 * presses are direct calls on the MenuManager, and their effects are read back through the engine,
 * the log and the list of recorded ad calls.
 */
#include "frontend/menu_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "game/scenes.h"
#include "tests/frontend/menu_world.h"
#include "tests/support/case_names.h"
#include "tests/support/temp_path.h"

namespace ps::test {
namespace {

class MenuTest : public MenuWorld {
 protected:
  // Looks buttons up by name, level_0 to level_(buttons - 1), and uses each result unchecked, so
  // pass no more than the count given to load_menu.
  std::vector<bool> interactable(int buttons) {
    std::vector<bool> out;
    for (int i = 0; i < buttons; ++i)
      out.push_back(engine.find("level_" + std::to_string(i))->require_component<Button>().interactable);
    return out;
  }
  const std::string& sound_sprite() { return engine.find("sound")->require_component<Image>().sprite; }
  AudioSource& audio(const std::string& name) { return engine.find(name)->require_component<AudioSource>(); }
};

TEST_F(MenuTest, AFreshInstallationStartsWithSoundOnAndOnlyTheFirstLevel) {
  load_menu(4);
  // Looked at before any frame runs, so loading the menu must already have stored the key.
  EXPECT_TRUE(engine.prefs().has_key("sound"));
  EXPECT_EQ(pref("sound"), 0);
  // Paused by hand so that the unpaused state below has to come from the menu's own frame.
  engine.set_audio_paused(true);
  frames(1);
  EXPECT_FALSE(engine.audio_paused());
  EXPECT_EQ(sound_sprite(), "sound_on");
  EXPECT_TRUE(MenuManager::IsSound);
  EXPECT_EQ(interactable(4), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(logged("1111"), 1u);
  EXPECT_EQ(logged("2222"), 4u);
  EXPECT_FALSE(audio("click").is_playing());
  EXPECT_TRUE(audio("menu_music").is_playing());
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"showBanner", "hideRectangle", "hidebaraBanner"}));
}

// The saved number is the index of the highest open level, so 5 opens buttons 0 to 5, six in all;
// with only 4 buttons, all of them are open.
struct UnlockCase {
  int unlock;
  int buttons;
  std::vector<bool> expect;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// UnlockCase.
void PrintTo(const UnlockCase& c, std::ostream* os) {
  *os << "unlocked " << c.unlock << ", " << c.buttons << " buttons";
}

class Unlock : public MenuTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(Unlock, LevelButtonsUpToTheSavedProgressCanBePressed) {
  engine.prefs().set_int("unlock_level", GetParam().unlock);
  load_menu(GetParam().buttons);
  frames(1);
  EXPECT_EQ(interactable(GetParam().buttons), GetParam().expect);
}

INSTANTIATE_TEST_SUITE_P(
    Progress, Unlock,
    ::testing::Values(
        UnlockCase{5, 8, {true, true, true, true, true, true, false, false}},
        UnlockCase{5, 4, {true, true, true, true}}, UnlockCase{49, 3, {true, true, true}},
        // Hostile saves read as the nearest sound progress: level 0, or every level but the last.
        UnlockCase{-5, 3, {true, false, false}}, UnlockCase{INT_MIN, 2, {true, false}},
        UnlockCase{60, 51,
                   [] {
                     std::vector<bool> v(51, true);
                     // Button 50 stays shut, so a saved 60 is read as 49.
                     v.back() = false;
                     return v;
                   }()}),
    CaseNames{});

TEST_F(MenuTest, SoundSwitchedOffInAnEarlierRunStartsSilentAndOnePressTurnsItOn) {
  // The stored value runs opposite to IsSound: 1 is off and 0 is on.
  engine.prefs().set_int("sound", 1);
  load_menu();
  frames(1);
  EXPECT_TRUE(engine.audio_paused());
  EXPECT_EQ(sound_sprite(), "sound_off");
  EXPECT_FALSE(MenuManager::IsSound);
  menu().OnClickSound();
  EXPECT_FALSE(engine.audio_paused());
  EXPECT_EQ(pref("sound"), 0);
  EXPECT_EQ(sound_sprite(), "sound_on");
  EXPECT_EQ(logged("sound On"), 1u);
  EXPECT_TRUE(MenuManager::IsSound);
}

TEST_F(MenuTest, TwoPressesOfTheSoundButtonReturnToTheStartInPressOrder) {
  load_menu();
  frames(1);
  std::vector<std::string> lines;
  // Each entry joins the log text with the preference at that moment, so "sound Off 1" also proves
  // the value was stored before the line was logged. The connection is declared after lines and so
  // is destroyed before the vector its listener writes to.
  const Connection heard1 = engine.log().add_listener(
      [&](const LogLine& l) { lines.push_back(l.text + " " + std::to_string(pref("sound"))); });
  menu().OnClickSound();
  EXPECT_TRUE(engine.audio_paused());
  EXPECT_EQ(sound_sprite(), "sound_off");
  menu().OnClickSound();
  EXPECT_EQ(lines, (std::vector<std::string>{"sound Off 1", "sound On 0"}));
  EXPECT_FALSE(engine.audio_paused());
  EXPECT_EQ(sound_sprite(), "sound_on");
  EXPECT_TRUE(MenuManager::IsSound);
}

TEST_F(MenuTest, AnUnknownSoundValueLeavesTheSoundAsItWas) {
  engine.prefs().set_int("sound", 7);
  // With 7 stored, neither the on nor the off path may run; a pause set beforehand would be lifted
  // if 7 were taken for on.
  engine.set_audio_paused(true);
  load_menu();
  frames(1);
  EXPECT_TRUE(engine.audio_paused());
  EXPECT_TRUE(MenuManager::IsSound);
  EXPECT_EQ(sound_sprite(), "");
}

TEST_F(MenuTest, ALevelButtonShowsLoadingAtOnceAndLoadsTheRaceTwoSecondsLater) {
  auto dir = test_temp_path("ps_menu");
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "empty.json") << R"({"objects":[]})";
  // Every scene name points to the same empty file, so the delayed load has something to open and
  // the test can tell scenes apart by name alone.
  for (const scenes::Scene& s : scenes::kAll) engine.scenes().add(std::string(s.name), dir / "empty.json");
  load_menu();
  frames(1);
  // Drops the calls made at startup, leaving only those caused by the presses below.
  ads.calls.clear();
  menu().play();
  menu().selectcar();
  menu().load_level(3);
  EXPECT_EQ(MenuManager::CurrentLevel, 3);
  EXPECT_EQ(MenuStatics::CurrentLevel, 3);
  EXPECT_EQ(logged("Current level is 3"), 1u);
  EXPECT_EQ(pref("selected_level"), 3);
  EXPECT_FALSE(active("levelpanel"));
  EXPECT_TRUE(active("loading"));
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"hideBanner", "showBanner"}));
  // Stops one sixtieth of a second short of the two-second delay, 119 of 120 frames at 60 a
  // second, so the single frame below is the one that must load the race.
  seconds(2.0 - 1.0 / 60);
  EXPECT_EQ(engine.scene_index(), -1);
  EXPECT_TRUE(audio("menu_music").is_playing());
  frames(1);
  EXPECT_EQ(engine.scene_name(), scenes::kRace.name);
  EXPECT_FALSE(audio("menu_music").is_playing());
}

TEST_F(MenuTest, PanelsMoveAsTheButtonsSay) {
  load_menu();
  frames(1);
  // The steps form one walk through the menu: each press starts from the panels the previous one
  // left, so their order matters.
  struct Step {
    void (MenuManager::*op)();
    const char* shown;
  };
  const Step steps[] = {
      {&MenuManager::play, "storepanel"},       {&MenuManager::selectcar, "levelpanel"},
      {&MenuManager::level_back, "storepanel"}, {&MenuManager::storeback, "menupanel"},
      {&MenuManager::privacy, "privacypanel"},  {&MenuManager::privacyback, "menupanel"},
      {&MenuManager::exit, "exitpanel"},        {&MenuManager::no, "menupanel"},
  };
  const char* panels[] = {"menupanel", "storepanel", "levelpanel", "loading", "privacypanel", "exitpanel"};
  for (const Step& s : steps) {
    (menu().*s.op)();
    // Checking all six panels after each press proves that the expected one is shown and the other
    // five are hidden.
    for (const char* p : panels) EXPECT_EQ(active(p), std::string(p) == s.shown) << s.shown << " / " << p;
  }
}

TEST_F(MenuTest, ExitThenNoShowsTheMenuWithTheBannerBack) {
  load_menu();
  frames(1);
  ads.calls.clear();
  menu().exit();
  menu().no();
  // One list spans both presses, so it fixes the order of the ad calls across them as well as
  // their names.
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"ShowInterstitail", "hideBanner", "showBanner"}));
  EXPECT_TRUE(active("menupanel"));
}

TEST_F(MenuTest, YesQuitsAndStopsTheMusic) {
  load_menu();
  frames(1);
  menu().yes();
  // Quitting is only a request noted on the device, so the test carries on and can check the
  // music.
  EXPECT_TRUE(engine.device().quit_requested());
  EXPECT_FALSE(audio("menu_music").is_playing());
}

TEST_F(MenuTest, StorePagesOpenOnlyForWebAddresses) {
  load_menu(6, "file:///etc/passwd");
  menu().rate();
  menu().more();
  // Both buttons are pressed, but only the https address is opened; the file address is refused
  // and counted as one fault.
  EXPECT_EQ(engine.device().opened_urls(), std::vector<std::string>{"https://example.org/rate"});
  EXPECT_EQ(faults(), 1u);
}

}  // namespace
}  // namespace ps::test

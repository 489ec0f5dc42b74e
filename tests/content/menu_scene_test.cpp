/*
 * Loads scene 1 and checks that its panels, buttons, store and settings values are wired to the
 * right objects. No button is pressed: the tests read the bindings as text, in the order they are
 * listed, and compare them with the expected calls. References held by the menu and store
 * components are compared by address with the object found by path, so an equal-looking but
 * different object fails. The base SetUp must run before the load, since it registers the types
 * and supplies the settings.
 */
#include <map>

#include "engine/visuals.h"
#include "frontend/car_selection.h"
#include "frontend/menu_manager.h"
#include "tests/content/content_fixture.h"

namespace ps::test {
namespace {

class MenuScene : public ContentScene {
 protected:
  void SetUp() override {
    ContentScene::SetUp();
    engine.load_scene_now(1);
  }
  // The calls of a control, without the click sound every menu control ends with.
  std::vector<std::string> ops(const std::string& path) {
    // The check for an empty list does not stop the function, so the second test guards back().
    // Only a trailing AudioSource.play is removed; one elsewhere in the list stays and shows up in
    // the comparison.
    auto c = clicks(path);
    EXPECT_FALSE(c.empty()) << path;
    if (!c.empty() && c.back() == "AudioSource.play") c.pop_back();
    return c;
  }
};

TEST_F(MenuScene, OnlyTheMainMenuPanelShowsAtStart) {
  EXPECT_TRUE(object("menupanel").active_self());
  // Only the object's own active flag is read, so a parent's state has no influence on the result.
  for (const char* p : {"storepanel", "levelpanel", "loading", "privacypanel", "exitpanel"})
    EXPECT_FALSE(object(p).active_self()) << p;
  auto& m = component<MenuManager>("menumanager");
  EXPECT_EQ(&m.menupanel.get(), &object("menupanel"));
  EXPECT_EQ(&m.storepanel.get(), &object("storepanel"));
  EXPECT_EQ(&m.levelpanel.get(), &object("levelpanel"));
  EXPECT_EQ(&m.loading.get(), &object("loading"));
  EXPECT_EQ(&m.privacypanel.get(), &object("privacypanel"));
  EXPECT_EQ(&m.exitpanel.get(), &object("exitpanel"));
}

TEST_F(MenuScene, EveryControlCallsItsOperation) {
  // Each list is compared whole and in order. For "select" this means the store's SelectedCar has
  // to be bound ahead of the manager's selectcar.
  const std::map<std::string, std::vector<std::string>> wiring = {
      {"play", {"MenuManager.play"}},
      {"privacy", {"MenuManager.privacy"}},
      {"privacyback", {"MenuManager.privacyback"}},
      {"exit", {"MenuManager.exit"}},
      {"yes", {"MenuManager.yes"}},
      {"no", {"MenuManager.no"}},
      {"more", {"MenuManager.more"}},
      {"rate", {"MenuManager.rate"}},
      {"sound", {"MenuManager.OnClickSound"}},
      {"left", {"CarSelection.leftButton"}},
      {"right", {"CarSelection.RightButton"}},
      {"buy", {"CarSelection.PurchaseCar"}},
      {"select", {"CarSelection.SelectedCar", "MenuManager.selectcar"}},
      {"storeback", {"MenuManager.storeback"}},
      {"level_back", {"MenuManager.level_back"}},
      {"share", {"ShareAppLink.shareText"}},
  };
  for (const auto& [name, expected] : wiring) EXPECT_EQ(ops(name), expected) << name;
  // ops() drops the closing sound call and so cannot tell which AudioSource it used. Here the last
  // binding of "play" is checked to be the very component the manager holds as buttonclick.
  auto& click = component<MenuManager>("menumanager").buttonclick.get();
  EXPECT_EQ(component<Button>("play").on_click.back().component, &click);
}

TEST_F(MenuScene, FiftyOneLevelButtonsInLevelOrderEachLoadItsLevel) {
  auto& m = component<MenuManager>("menumanager");
  // Levels run from 0 to 50 inclusive, hence 51. ASSERT ends the test on a wrong size, before the
  // loop indexes past the end.
  ASSERT_EQ(m.levelsbtn.size(), 51u);
  for (int i = 0; i <= 50; ++i) {
    std::string name = "level_" + std::to_string(i);
    EXPECT_EQ(&m.levelsbtn[i].get(), &object(name)) << name;
    // The bound argument has to equal the position in the list: level_7 must give exactly
    // "MenuManager.load_level(7)".
    EXPECT_EQ(ops(name), std::vector<std::string>{"MenuManager.load_level(" + std::to_string(i) + ")"});
  }
}

TEST_F(MenuScene, SoundButtonHasBothPicturesAndTheStoreAddressesComeFromSettings) {
  auto& m = component<MenuManager>("menumanager");
  EXPECT_EQ(&m.Soundbtn.get(), &component<Image>("menupanel/sound"));
  ASSERT_EQ(m.SoundOnOff.size(), 2u);
  // Two equal entries would leave the button looking the same with sound on and off.
  EXPECT_NE(m.SoundOnOff[0], m.SoundOnOff[1]);
  EXPECT_EQ(m.more_games_url, settings.require("store.more_games"));
  EXPECT_EQ(m.rate_url, settings.require("store.rate"));
  // rfind with start position 0 can only match at the very beginning, so a result of 0 means the
  // address has this prefix.
  for (const auto& url : {m.more_games_url, m.rate_url}) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
  EXPECT_TRUE(m.menu.get().loop);
}

TEST_F(MenuScene, StoreSellsFourRunnersAtRisingPricesWithTheFirstFree) {
  auto& store = component<CarSelection>("storepanel");
  ASSERT_EQ(store.Car.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    // Store index and model number must agree: entry 2 has to show model_2.
    EXPECT_EQ(&store.Car[i].Car.get(), &object("model_" + std::to_string(i)));
    EXPECT_FALSE(store.Car[i].CarProperties.empty());
    EXPECT_NE(object("model_" + std::to_string(i)).get_component<MeshRenderer>(), nullptr);
  }
  EXPECT_EQ(store.Car[0].CarPrice, 0);
  EXPECT_TRUE(store.Car[0].isPurchased);
  EXPECT_GT(store.Car[1].CarPrice, 100);  // more than the starting cash ...
  EXPECT_LE(store.Car[1].CarPrice, 600);  // ... but paid for by one win
  // Together with the lower bound on the second price, these two checks make the whole list
  // strictly rising.
  EXPECT_GT(store.Car[2].CarPrice, store.Car[1].CarPrice);
  EXPECT_GT(store.Car[3].CarPrice, store.Car[2].CarPrice);
  EXPECT_EQ(&store.Lock.get(), &object("Lock"));
  EXPECT_EQ(&store.notEnoughCash.get(), &object("notEnoughCash"));
  EXPECT_FALSE(object("notEnoughCash").active_self());
  EXPECT_EQ(&store.CarPrice.get(), &component<TextLabel>("CarPrice"));
  EXPECT_EQ(&store.TotalCash.get(), &component<TextLabel>("TotalCash"));
  EXPECT_EQ(&store.buy.get(), &component<Button>("buy"));
  EXPECT_EQ(&store.select.get(), &component<Button>("select"));
  EXPECT_EQ(&store.leftbtn.get(), &object("left"));
  EXPECT_EQ(&store.rightbtn.get(), &object("right"));
}

}  // namespace
}  // namespace ps::test

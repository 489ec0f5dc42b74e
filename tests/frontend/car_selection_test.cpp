/*
 * Drives the store through its buttons and reads back saved values, labels and visible objects.
 * The fixture loads the menu, presses play and runs a frame, which leaves the store on item 0.
 * From there a press changes the index, the saved values and the price label at once, while arrows
 * are read after a frame has passed. Cash and purchases outlast a menu load; the saved selection
 * goes back to 0.
 */
#include "frontend/car_selection.h"

#include <gtest/gtest.h>

#include "engine/scene_loader.h"
#include "frontend/car_rotation.h"
#include "tests/frontend/menu_world.h"

namespace ps::test {
namespace {

class StoreTest : public MenuWorld {
 protected:
  // The first frame lets the loaded menu run before play() shows the store, and the second lets
  // the store run once. The glide test depends on exactly one frame after opening: a second would
  // put the model at about -8.40 instead of -9.17.
  void open_store() {
    load_menu();
    frames(1);
    menu().play();
    frames(1);
  }
  std::vector<bool> arrows() { return {active("left"), active("right")}; }
  Vec3 model_position(int i) { return engine.find("model_" + std::to_string(i))->transform().position(); }
};

TEST_F(StoreTest, TheFirstOpeningOwnsItemZeroWithAHundredCash) {
  open_store();
  EXPECT_EQ(pref("TotalCash"), 100);
  EXPECT_EQ(pref("PurchasedCar0"), 1);
  // An absent key also reads as 0, so only has_key shows that the selection was really saved.
  EXPECT_TRUE(engine.prefs().has_key("SelectedCar"));
  EXPECT_EQ(pref("SelectedCar"), 0);
  EXPECT_EQ(text("CarPrice"), "Ready");
  EXPECT_TRUE(active("select"));
  EXPECT_FALSE(active("buy"));
  EXPECT_FALSE(active("Lock"));
  EXPECT_EQ(arrows(), (std::vector<bool>{false, true}));
  EXPECT_EQ(text("TotalCash"), "100");
  EXPECT_EQ(engine.find("props")->require_component<Image>().sprite, "pic0");
  EXPECT_TRUE(active("model_0"));
  EXPECT_FALSE(active("model_1"));
  EXPECT_EQ(logged("selection"), 1u);
  EXPECT_EQ(logged("selected car0"), 1u);
  EXPECT_EQ(logged("Purchase car is 0"), 1u);
}

TEST_F(StoreTest, ExistingCashIsKeptAndSelectedCarIsResetOnEveryMenuLoad) {
  engine.prefs().set_int("TotalCash", 2600);
  engine.prefs().set_int("SelectedCar", 2);
  open_store();
  EXPECT_EQ(pref("TotalCash"), 2600);
  EXPECT_EQ(pref("SelectedCar"), 0);
}

TEST_F(StoreTest, APriceEqualToTheCashBuysTheItemAndLeavesNothing) {
  open_store();
  store().RightButton();
  EXPECT_EQ(text("CarPrice"), "100");
  EXPECT_TRUE(active("Lock"));
  EXPECT_TRUE(active("buy"));
  EXPECT_FALSE(active("select"));
  store().PurchaseCar();
  EXPECT_EQ(logged("Purchase"), 1u);
  EXPECT_EQ(pref("TotalCash"), 0);
  EXPECT_EQ(pref("PurchasedCar1"), 1);
  EXPECT_TRUE(store().Car[1].isPurchased);
  EXPECT_EQ(text("TotalCash"), "0");
  EXPECT_EQ(text("CarPrice"), "Ready");
  EXPECT_TRUE(active("select"));
  EXPECT_FALSE(active("Lock"));
}

TEST_F(StoreTest, ARefusedPurchaseShowsTheNoticeForTwoSecondsAndChangesNothing) {
  open_store();
  // Two presses reach item 2, which costs 500 against the 100 in cash.
  store().RightButton();
  store().RightButton();
  store().PurchaseCar();
  EXPECT_TRUE(active("notEnoughCash"));
  // The two waits straddle the two-second limit: the notice is still up at 1.95 and gone at 2.05.
  seconds(1.95);
  EXPECT_TRUE(active("notEnoughCash"));
  seconds(0.1);
  EXPECT_FALSE(active("notEnoughCash"));
  EXPECT_EQ(pref("TotalCash"), 100);
  EXPECT_FALSE(engine.prefs().has_key("PurchasedCar2"));
  EXPECT_EQ(text("CarPrice"), "500");
}

TEST_F(StoreTest, TwoRefusedPurchasesHideTwoSecondsAfterTheFirstAndCancelTheSecondHide) {
  open_store();
  store().RightButton();
  store().RightButton();
  store().PurchaseCar();
  // The second refusal comes at 1.0, so a hide of its own would be due at 3.0. At 2.05 the notice
  // is already gone and no hide is left waiting, so a later notice cannot be cut short by it.
  seconds(1.0);
  store().PurchaseCar();
  seconds(1.05);
  EXPECT_FALSE(active("notEnoughCash"));
  EXPECT_FALSE(engine.scheduler().has_invoke(store(), "HideNoEnoughCash"));
}

TEST_F(StoreTest, BrowsingShowsTheArrowsByIndexAndReopeningShowsItemZero) {
  open_store();
  // Entries are for items 1, 2 and 3: both arrows show in the middle, and only the left one on the
  // last item.
  const std::vector<std::vector<bool>> expected = {{true, true}, {true, true}, {true, false}};
  for (int i = 1; i <= 3; ++i) {
    store().RightButton();
    frames(1);
    EXPECT_EQ(arrows(), expected[static_cast<std::size_t>(i - 1)]) << i;
    EXPECT_EQ(pref("SelectedCar"), i) << "arrows save even an item not owned";
  }
  EXPECT_EQ(logged("Selected index in right 3"), 1u);
  store().leftButton();
  EXPECT_EQ(logged("Selected index in left 2"), 1u);
  // Going back to item 3 makes the store close on its last item, so the return to item 0 below
  // comes from reopening.
  store().RightButton();
  menu().storeback();
  menu().play();
  frames(1);
  EXPECT_EQ(store().SeclectedCarIndex, 0);
  EXPECT_EQ(arrows(), (std::vector<bool>{false, true}));
  EXPECT_FALSE(active("model_3"));
  // The scene places model_3 at z = 5, so -10 means the store has moved it to the parking point.
  EXPECT_NEAR(model_position(3).z, -10.0f, 1e-4f) << "a hidden model waits at the parking position";
}

TEST_F(StoreTest, TheDisplayedModelGlidesFromTheParkingSpotAndSettles) {
  open_store();
  Vec3 p = model_position(0);
  // The distance to the spot is 10 and a frame lasts 1/60 s, so one step covers 10 x 5/60 = 0.83
  // and leaves z at -9.17.
  EXPECT_NEAR(p.z, -10.0f + 10.0f * 5.0f / 60.0f, 1e-3f) << "one frame closes 5 x frame time of the distance";
  seconds(3);
  EXPECT_NEAR(length(model_position(0)), 0.0f, 1e-3f);
  // The scene text gives model_1 no rotation, so the 55 degrees are set while the store runs,
  // although the model is not on display.
  Vec3 yaw = engine.find("model_1")->transform().euler_angles();
  EXPECT_NEAR(yaw.y, 55.0f, 1e-3f);
}

TEST_F(StoreTest, SelectSavesTheDisplayedItem) {
  engine.prefs().set_int("PurchasedCar2", 1);
  open_store();
  store().RightButton();
  store().RightButton();
  EXPECT_EQ(text("CarPrice"), "Ready");
  // The arrows have already saved 2, so the value is put back to 0 to make the save by
  // SelectedCar() visible.
  engine.prefs().set_int("SelectedCar", 0);
  store().SelectedCar();
  EXPECT_EQ(pref("SelectedCar"), 2);
  EXPECT_GE(logged("selected car2"), 1u);
}

TEST_F(StoreTest, AnIndexOutsideTheStoreIsPulledBackWithoutAFault) {
  open_store();
  // The store has four items, so 9 comes back as 3, the last valid index, on the next frame.
  store().SeclectedCarIndex = 9;
  frames(1);
  EXPECT_EQ(store().SeclectedCarIndex, 3);
  EXPECT_EQ(arrows(), (std::vector<bool>{true, false}));
  EXPECT_EQ(faults(), 0u);
}

TEST_F(StoreTest, ABoughtCharacterShowsReadyAfterTheMenuIsLoadedAgain) {
  engine.prefs().set_int("TotalCash", 100);
  open_store();
  store().RightButton();
  store().PurchaseCar();
  // The second load builds the store anew from the scene text, so "Ready" can come only from the
  // saved purchase. The cash stays at 0, which shows that the opening gift of 100 is not repeated
  // for a saved zero.
  open_store();
  store().RightButton();
  EXPECT_EQ(text("CarPrice"), "Ready");
  EXPECT_EQ(pref("TotalCash"), 0);
}

TEST_F(StoreTest, AStoreItemWithAnUnknownFieldIsALoadError) {
  std::string scene = menu_scene_text(1);
  // The twelve characters replaced are the quoted name, the colon and the 0 of the first item. The
  // store's own CarPrice field comes earlier in the text but is followed by a quote, so it does
  // not match.
  scene.replace(scene.find("\"CarPrice\":0"), 12, "\"CarPrize\":0");
  EXPECT_THROW(engine.load_scene_text(scene, "menu.json"), SceneError);
}

TEST_F(StoreTest, DisplayModelsSpinAtTheirSpeed) {
  open_store();
  auto& spin = engine.find("model_0")->require_component<CarRotation>();
  EXPECT_EQ(spin.Speed, 10);
  GameObject& o = spin.game_object();
  // Frames run by open_store() may have turned the model already, so the angle is zeroed before
  // update() is called by hand.
  o.transform().set_euler_angles({0, 0, 0});
  spin.update();
  EXPECT_NEAR(o.transform().euler_angles().y, 10.0f / 60.0f, 1e-4f);
  spin.Speed = -30;
  spin.update();
  // The first update added 10/60 = 0.17 degrees and this one takes off 30/60 = 0.5. The result of
  // -0.33 reads back as 359.67 because angles are reported from 0 to 360.
  EXPECT_NEAR(o.transform().euler_angles().y, 360.0f + 10.0f / 60.0f - 0.5f, 1e-3f);
}

}  // namespace
}  // namespace ps::test

/*
 * Runs the store: one item of Car is on show, and browsing, buying and choosing act on
 * SeclectedCarIndex. SelectCar() sets that index and parks the other models, then
 * CarPurChaseCheck() reads the item's saved key and show_for_sale() sets the lock, buttons,
 * picture and price. update() glides the shown model to point2 and refreshes the cash and arrows.
 * Ownership, cash and the chosen runner live in the saved values, and the widgets follow those,
 * not isPurchased.
 */
#include "frontend/car_selection.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/prefs.h"
#include "game/saved.h"

namespace ps {

namespace detail {

// Called for each item of the scene's Car list. A key left out keeps the default from Cars, so an
// item without CarPrice costs 0, while an unknown key is refused at its value.
void FieldTraits<Cars>::load(Cars& m, const json::Value& v, SceneResolver& r) {
  if (!v.is_object())
    r.fail(v, "expected a store item {\"Car\", \"CarProperties\", \"CarPrice\", \"isPurchased\"}");
  for (const auto& [key, value] : v.members()) {
    if (key == "Car") {
      FieldTraits<ObjRef>::load(m.Car, value, r);
    } else if (key == "CarProperties") {
      FieldTraits<std::string>::load(m.CarProperties, value, r);
    } else if (key == "CarPrice") {
      FieldTraits<int>::load(m.CarPrice, value, r);
    } else if (key == "isPurchased") {
      FieldTraits<bool>::load(m.isPurchased, value, r);
    } else {
      r.fail(value, "a store item has no field '" + key + "'");
    }
  }
}

std::string FieldTraits<Cars>::show(const Cars& m) {
  return "{Car: " + show_object(m.Car) + ", CarProperties: " + m.CarProperties +
         ", CarPrice: " + std::to_string(m.CarPrice) +
         ", isPurchased: " + (m.isPurchased ? "true" : "false") + "}";
}

}  // namespace detail

void CarSelection::reflect(TypeBuilder<CarSelection>& b) {
  using C = CarSelection;
  b.field("point1", &C::point1)
      .field("point2", &C::point2)
      .field("CarProperties", &C::CarProperties)
      .field("CarPrice", &C::CarPrice)
      .field("Lock", &C::Lock)
      .field("Car", &C::Car)
      .field("isCarMove", &C::isCarMove)
      .field("SeclectedCarIndex", &C::SeclectedCarIndex)
      .field("buy", &C::buy)
      .field("select", &C::select)
      .field("leftbtn", &C::leftbtn)
      .field("rightbtn", &C::rightbtn)
      .field("TotalCash", &C::TotalCash)
      .field("notEnoughCash", &C::notEnoughCash)
      .op("leftButton", &C::leftButton)
      .op("RightButton", &C::RightButton)
      .op("PurchaseCar", &C::PurchaseCar)
      .op("SelectedCar", &C::SelectedCar)
      .op("SelectCar", &C::SelectCar)
      .op("CarPurChaseCheck", &C::CarPurChaseCheck)
      .op("CarMove", &C::CarMove)
      .op("HideNoEnoughCash", &C::HideNoEnoughCash);
}

void CarSelection::park(GameObject& model) const {
  model.transform().set_position(point1->transform().position());
}

void CarSelection::on_enable() {
  GameObject& shown = *at(Car, SeclectedCarIndex).Car;
  // SelectCar(0) below parks every model but item 0; parking the shown one here makes item 0, if
  // that was it, glide in afresh.
  park(shown);
  shown.transform().set_euler_angles({0, kDisplayYaw, 0});
  // The first runner is free. Its key is written before SelectCar(0) so that the check made there
  // already finds it owned.
  saved::purchased_car(0).write(engine(), 1);
  SelectCar(0);
  engine().log().info("selection");
}

void CarSelection::on_start() {
  // Tested by presence and not by value, so a player who has spent down to 0 is not given the
  // starting cash again.
  if (!saved::kTotalCash.present(engine())) saved::kTotalCash.write(engine(), kStartingCash);
  saved::kSelectedCar.write(engine(), 0);
}

void CarSelection::SelectCar(int index) {
  isCarMove = true;
  SeclectedCarIndex = index;
  for (std::size_t i = 0; i < Car.size(); ++i) {
    GameObject& model = *Car[i].Car;
    if (static_cast<int>(i) == index) {
      model.set_active(true);
    } else {
      model.set_active(false);
      // Parked while hidden, so that its glide starts from point1 when it is next chosen.
      park(model);
    }
    model.transform().set_euler_angles({0, kDisplayYaw, 0});
  }
  CarPurChaseCheck();
}

void CarSelection::CarPurChaseCheck() {
  const Cars& item = at(Car, SeclectedCarIndex);
  bool owned = saved::purchased_car(SeclectedCarIndex).read(engine()) == 1;
  if (owned) {
    engine().log().info("selected car" + std::to_string(saved::kSelectedCar.read(engine())));
    engine().log().info("Purchase car is " + std::to_string(saved::kPurchasedCar.read(engine())));
  }
  show_for_sale(item, owned);
}

void CarSelection::show_for_sale(const Cars& item, bool owned) {
  if (owned) {
    select->game_object().set_active(true);
    Lock->set_active(false);
    buy->game_object().set_active(false);
  } else {
    Lock->set_active(true);
    select->game_object().set_active(false);
    buy->game_object().set_active(true);
  }
  CarProperties->sprite = item.CarProperties;
  CarPrice->text = owned ? "Ready" : std::to_string(item.CarPrice);
}

// The guard runs before anything reads the index: a bad index would otherwise fault the glide every
// frame and the guard would never be reached.
void CarSelection::update() {
  TotalCash->text = std::to_string(saved::kTotalCash.read(engine()));
  SeclectedCarIndex = std::clamp(SeclectedCarIndex, 0, kLastItem);
  if (isCarMove) {
    Transform& model = at(Car, SeclectedCarIndex).Car->transform();
    Vec3 p = model.position();
    Vec3 d = point2->transform().position();
    // Closes a share of the gap left, so the model slows as it arrives: at 0.02 s a frame the
    // share is 0.1, and a gap of 10 shrinks to 9, then 8.1. The cap of 1 stops a frame longer than
    // 0.2 s from carrying it past point2.
    model.set_position(p + (d - p) * std::min(1.0f, kGlideRate * engine().clock().delta_time()));
  }
  leftbtn->set_active(SeclectedCarIndex > 0);
  rightbtn->set_active(SeclectedCarIndex < kLastItem);
}

void CarSelection::browse(int step, const char* log_prefix) {
  SeclectedCarIndex += step;
  // Runs before the new index is saved, so the "selected car" line it logs for an owned item still
  // gives the previous choice.
  SelectCar(SeclectedCarIndex);
  engine().log().info(log_prefix + std::to_string(SeclectedCarIndex));
  saved::kSelectedCar.write(engine(), SeclectedCarIndex);
}

void CarSelection::leftButton() {
  browse(-1, "Selected index in left ");
}
void CarSelection::RightButton() {
  browse(1, "Selected index in right ");
}

void CarSelection::PurchaseCar() {
  Cars& item = at(Car, SeclectedCarIndex);
  int cash = saved::kTotalCash.read(engine());
  // A price equal to the cash is accepted and leaves 0.
  if (item.CarPrice > cash) {
    notEnoughCash->set_active(true);
    invoke(&CarSelection::HideNoEnoughCash, kNoticeSeconds);
    return;
  }
  engine().log().info("Purchase");
  {
    // The cash and the runner it paid for reach the disk together or not at all, and before the sale shows.
    Prefs::Batch purchase(engine().prefs(), Prefs::Commit::Synced);
    saved::kTotalCash.write(engine(), cash - item.CarPrice);
    saved::purchased_car(SeclectedCarIndex).write(engine(), 1);
  }
  item.isPurchased = true;
  TotalCash->text = std::to_string(cash - item.CarPrice);
  // Reads the key just written, so the lock and the buy button give way to select, and the price
  // to "Ready".
  CarPurChaseCheck();
}

void CarSelection::HideNoEnoughCash() {
  notEnoughCash->set_active(false);
  cancel_invoke(&CarSelection::HideNoEnoughCash);
}

// Saves the item on show as the chosen runner; SelectCar(), close in name, puts an item on show
// and saves nothing.
void CarSelection::SelectedCar() {
  saved::kSelectedCar.write(engine(), SeclectedCarIndex);
  engine().log().info("selected car" + std::to_string(saved::kSelectedCar.read(engine())));
}

void CarSelection::CarMove() {
  isCarMove = true;
}

}  // namespace ps

/*
 * Refreshes the Buy button's colour and caption and the coin from the displayed runner's price and
 * the saved cash.
 */
#include "frontend/store_hints.h"

#include "engine/button.h"
#include "engine/fault.h"
#include "engine/game_object.h"
#include "game/saved.h"

namespace ps {

namespace {

constexpr Vec3 kAffordable{0.3f, 0.75f, 0.3f};
constexpr Vec3 kTooDear{0.55f, 0.5f, 0.47f};

}  // namespace

std::string StoreHints::buy_text(int price, int cash) {
  // Cash equal to the price is enough. Price 500 with cash 350 gives "Need 150 more".
  return cash >= price ? "Buy" : "Need " + std::to_string(price - cash) + " more";
}

void StoreHints::update() {
  CarSelection& s = *store;
  const Cars& item = at(s.Car, s.SeclectedCarIndex);
  int cash = saved::kTotalCash.read(engine());
  buy_face->colour = cash >= item.CarPrice ? kAffordable : kTooDear;
  buy_caption->text = buy_text(item.CarPrice, cash);
  bool for_sale = s.buy->game_object().active_self();
  // Switches the coin only when its state differs.
  if (coin->active_self() != for_sale) coin->set_active(for_sale);
}

}  // namespace ps

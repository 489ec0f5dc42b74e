// StoreHints: makes the store readable — Buy says whether the cash covers the displayed runner, and the price
// carries a coin while the runner is for sale. It reads the store and the cash and changes neither.
#pragma once

#include "engine/type_registry.h"
#include "engine/visuals.h"
#include "frontend/car_selection.h"

namespace ps {

class StoreHints : public Component {
 public:
  static constexpr std::string_view kTypeName = "StoreHints";
  static void reflect(TypeBuilder<StoreHints>& b) {
    b.field("store", &StoreHints::store)
        .field("buy_face", &StoreHints::buy_face)
        .field("buy_caption", &StoreHints::buy_caption)
        .field("coin", &StoreHints::coin);
  }

  CompRef<CarSelection> store;
  CompRef<Image> buy_face;
  CompRef<TextLabel> buy_caption;
  ObjRef coin;  // beside the price

  // What Buy says for a price against the cash held.
  static std::string buy_text(int price, int cash);

  void update() override;
};

}  // namespace ps

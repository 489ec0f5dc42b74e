#include "frontend/purchase_cheer.h"

#include "engine/game_object.h"
#include "game/saved.h"

namespace ps {

void PurchaseCheer::on_enable() {
  watched_ = -1;
  caption->set_active(false);
}

void PurchaseCheer::update() {
  const int shown = store->SeclectedCarIndex;
  const bool owned = saved::purchased_car(shown).read(engine()) == 1;
  // The same runner still displayed and owned since the last frame: the store has just sold it.
  if (shown == watched_ && owned && !was_owned_) {
    effect->play();
    sound->play();
    caption->set_active(true);
    cancel_invoke(&PurchaseCheer::end_cheer);
    invoke(&PurchaseCheer::end_cheer, kSeconds);
  }
  watched_ = shown;
  was_owned_ = owned;
}

void PurchaseCheer::end_cheer() {
  caption->set_active(false);
}

}  // namespace ps

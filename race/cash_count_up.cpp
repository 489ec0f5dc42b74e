/*
 * Works out the cash figure to show from the game time since the component was enabled, so
 * enabling it again replays the count.
 */
#include "race/cash_count_up.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "game/saved.h"

namespace ps {

int CashCountUp::shown_at(int total, int reward, float elapsed, float seconds) {
  const int from = std::max(0, total - std::max(0, reward));
  const float k = seconds > 0 ? std::clamp(elapsed / seconds, 0.0f, 1.0f) : 1.0f;
  // Eased out: quick at first, settling on the total.
  const float eased = 1 - (1 - k) * (1 - k);
  // Total 1200, reward 500, half the time gone: eased is 0.75, so 700 + 375 shows 1075.
  return from + static_cast<int>(std::lround(static_cast<float>(total - from) * eased));
}

void CashCountUp::on_enable() {
  since_ = engine().clock().time();
}

void CashCountUp::update() {
  const auto elapsed = static_cast<float>(engine().clock().time() - since_);
  std::string text =
      "Cash " + std::to_string(shown_at(saved::kTotalCash.read(engine()), reward, elapsed, seconds));
  // Assigned only when the figure changes.
  if (label->text != text) label->text = std::move(text);
}

}  // namespace ps

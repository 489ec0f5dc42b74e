/*
 * Fills the loading panel from the chosen level each time it is enabled, then fades the dots by
 * the time since.
 */
#include "frontend/loading_screen.h"

#include <cmath>

#include "engine/engine.h"
#include "game/menu_statics.h"

namespace ps {

// With 8 dots at t = 0.25 the lead is 2: dot 2 gets 1.0, dot 1 gets 0.9, and dot 3, 7 places
// behind, 0.3. Adding n keeps fmod's argument from going negative.
float LoadingScreen::dot_alpha(int k, int n, double t) {
  const double lead = std::fmod(t / kTurnSeconds, 1.0) * n;
  const double behind = std::fmod(lead - k + n, static_cast<double>(n));
  return static_cast<float>(1 - 0.8 * behind / n);
}

void LoadingScreen::on_enable() {
  const int level = MenuStatics::CurrentLevel;
  sky->colour = at(skies, level);
  ground->colour = at(grounds, level);
  world->text = at(worlds, level);
  title->text = "Level " + std::to_string(level + 1);
  shown_at_ = engine().clock().time();
  update();
}

void LoadingScreen::update() {
  const auto n = static_cast<int>(dots.size());
  for (int k = 0; k < n; ++k) at(dots, k)->alpha = dot_alpha(k, n, engine().clock().time() - shown_at_);
}

}  // namespace ps

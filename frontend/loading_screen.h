// LoadingScreen: while the race loads, the chosen level's name and world in its own colours, a runner and
// a turning ring of dots, however long the load takes.
#pragma once

#include <string>
#include <vector>

#include "engine/type_registry.h"
#include "engine/visuals.h"

namespace ps {

class LoadingScreen : public Component {
 public:
  static constexpr std::string_view kTypeName = "LoadingScreen";
  static void reflect(TypeBuilder<LoadingScreen>& b) {
    b.field("sky", &LoadingScreen::sky)
        .field("ground", &LoadingScreen::ground)
        .field("title", &LoadingScreen::title)
        .field("world", &LoadingScreen::world)
        .field("dots", &LoadingScreen::dots)
        .field("skies", &LoadingScreen::skies)
        .field("grounds", &LoadingScreen::grounds)
        .field("worlds", &LoadingScreen::worlds);
  }

  static constexpr double kTurnSeconds = 1.0;  // once round the ring

  CompRef<UiRect> sky, ground;
  CompRef<TextLabel> title, world;
  std::vector<CompRef<Image>> dots;  // round the ring in the direction it turns
  // By level: its sky's and track's colours and its world's name.
  std::vector<Vec3> skies, grounds;
  std::vector<std::string> worlds;

  void on_enable() override;
  void update() override;

  // How bright dot `k` of `n` is `t` seconds into the load: the lead dot full, those behind it fading.
  static float dot_alpha(int k, int n, double t);

 private:
  double shown_at_ = 0;
};

}  // namespace ps

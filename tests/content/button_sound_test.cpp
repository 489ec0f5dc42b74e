// Every control a player sees is heard when pressed: a faced button's click list plays a sound, in every
// scene (its pressed look is the renderer's, for every faced button alike). A press area without a face,
// the race's hold control, is held rather than clicked.
#include <algorithm>

#include "engine/visuals.h"
#include "tests/content/content_fixture.h"

namespace ps::test {
namespace {

class ButtonSound : public ContentScene {};

TEST_F(ButtonSound, EveryFacedControlOfEverySceneClicks) {
  int faced = 0;
  for (const scenes::Scene& s : scenes::kAll) {
    engine.load_scene_now(s.index);
    for (const auto& o : engine.objects()) {
      const auto* button = o->get_component<Button>();
      if (!button || !o->get_component<Image>()) continue;
      ++faced;
      const std::vector<std::string> list = calls(button->on_click);
      EXPECT_NE(std::find(list.begin(), list.end(), "AudioSource.play"), list.end())
          << s.name << ": " << o->path();
    }
  }
  EXPECT_GT(faced, 30) << "the menus' and the race's buttons were found";
}

}  // namespace
}  // namespace ps::test

// The splash loader: the boot scene moves on to the menu scene 3 seconds of game time after it starts.
#pragma once

#include "engine/type_registry.h"

namespace ps {

class loadmain : public Component {
 public:
  static constexpr std::string_view kTypeName = "loadmain";
  static void reflect(TypeBuilder<loadmain>& b) { b.op("LoadNextScene", &loadmain::LoadNextScene); }

  static constexpr double kSplashSeconds = 3.0;

  void on_start() override;
  void LoadNextScene();
};

}  // namespace ps

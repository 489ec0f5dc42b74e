// OptionsPanel: the options card, opened from the main menu or the pause card and back to it on close.
// Each press changes one of the player's options and saves it at once; the captions say what holds now.
#pragma once

#include "engine/type_registry.h"

namespace ps {

class OptionsPanel : public Component {
 public:
  static constexpr std::string_view kTypeName = "OptionsPanel";
  static void reflect(TypeBuilder<OptionsPanel>& b);

  static constexpr int kVolumeStep = 10;  // percent a press

  ObjRef from;  // the panel it opens over and goes back to; the race stays paused under it
  // Captions: the volumes' labels ("Music 80%"), the switches' buttons ("Vibration: On").
  ObjRef music;
  ObjRef effects;
  ObjRef vibration;
  ObjRef fullscreen;
  ObjRef reduced_motion;
  ObjRef larger_text;

  void open();
  void close();
  void music_down();
  void music_up();
  void effects_down();
  void effects_up();
  void toggle_vibration();
  void toggle_fullscreen();
  void toggle_reduced_motion();
  void toggle_larger_text();

  void update() override;
};

}  // namespace ps

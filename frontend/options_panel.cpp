/*
 * Lets the player change options with one press each and shows the result as captions. A press
 * goes through change(), which reads the whole set, alters one field and writes the set back, so
 * the panel keeps no copy of its own. update() reads the options again and rewrites the captions,
 * which is why the press handlers touch no label.
 */
#include "frontend/options_panel.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/visuals.h"
#include "game/player_options.h"

namespace ps {

namespace {

// Reads afresh on each press, so the fields c leaves alone are written back with their current
// values. That includes fullscreen: it comes from the device, so changing a volume does not switch
// the window.
template <class Change>
void change(Engine& e, Change c) {
  PlayerOptions o = player_options(e);
  c(o);
  write_player_options(e, o);
}

// Clamping keeps the volume in 0..100 from any start: 95 up gives 100, and 5 down gives 0. From
// 100 the next press down gives 90, not 95.
void step(int& percent, int by) {
  percent = std::clamp(percent + by, 0, PlayerOptions::kFullVolume);
}

// The label's object must carry a TextLabel, as the component is required, not looked for.
void caption(ObjRef& label, const std::string& text) {
  label->require_component<TextLabel>().text = text;
}

std::string on_off(const char* what, bool on) {
  return std::string(what) + (on ? ": On" : ": Off");
}

}  // namespace

void OptionsPanel::reflect(TypeBuilder<OptionsPanel>& b) {
  using P = OptionsPanel;
  b.field("from", &P::from)
      .field("music", &P::music)
      .field("effects", &P::effects)
      .field("vibration", &P::vibration)
      .field("fullscreen", &P::fullscreen)
      .field("reduced_motion", &P::reduced_motion)
      .field("larger_text", &P::larger_text)
      .op("open", &P::open)
      .op("close", &P::close)
      .op("music_down", &P::music_down)
      .op("music_up", &P::music_up)
      .op("effects_down", &P::effects_down)
      .op("effects_up", &P::effects_up)
      .op("toggle_vibration", &P::toggle_vibration)
      .op("toggle_fullscreen", &P::toggle_fullscreen)
      .op("toggle_reduced_motion", &P::toggle_reduced_motion)
      .op("toggle_larger_text", &P::toggle_larger_text);
}

void OptionsPanel::open() {
  from->set_active(false);
  game_object().set_active(true);
}

void OptionsPanel::close() {
  game_object().set_active(false);
  from->set_active(true);
}

void OptionsPanel::music_down() {
  change(engine(), [](PlayerOptions& o) { step(o.music_volume, -kVolumeStep); });
}
void OptionsPanel::music_up() {
  change(engine(), [](PlayerOptions& o) { step(o.music_volume, kVolumeStep); });
}
void OptionsPanel::effects_down() {
  change(engine(), [](PlayerOptions& o) { step(o.effects_volume, -kVolumeStep); });
}
void OptionsPanel::effects_up() {
  change(engine(), [](PlayerOptions& o) { step(o.effects_volume, kVolumeStep); });
}
void OptionsPanel::toggle_vibration() {
  change(engine(), [](PlayerOptions& o) { o.vibration = !o.vibration; });
}
void OptionsPanel::toggle_fullscreen() {
  change(engine(), [](PlayerOptions& o) { o.fullscreen = !o.fullscreen; });
}
void OptionsPanel::toggle_reduced_motion() {
  change(engine(), [](PlayerOptions& o) { o.reduced_motion = !o.reduced_motion; });
}
void OptionsPanel::toggle_larger_text() {
  change(engine(), [](PlayerOptions& o) { o.larger_text = !o.larger_text; });
}

// Polling also picks up changes made outside the panel, such as fullscreen being left through the
// platform itself.
void OptionsPanel::update() {
  const PlayerOptions o = player_options(engine());
  caption(music, "Music " + std::to_string(o.music_volume) + "%");
  caption(effects, "Effects " + std::to_string(o.effects_volume) + "%");
  caption(vibration, on_off("Vibration", o.vibration));
  caption(fullscreen, on_off("Fullscreen", o.fullscreen));
  caption(reduced_motion, on_off("Reduced motion", o.reduced_motion));
  caption(larger_text, on_off("Larger text", o.larger_text));
}

}  // namespace ps

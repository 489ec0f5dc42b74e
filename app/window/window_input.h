// Turns window events (mouse, touch, keys, gamepad) into the runtime's input: the control under the
// pointer, the keys "right" and "left", the hold control, the back control, the ad close control; and
// the game's vibrations back out as pad rumble.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <string_view>

#include "engine/object_ref.h"
#include "render/ui_layout.h"

namespace ps {

class Runtime;

// F11, or Alt+Enter, pressed (not a repeat).
bool toggles_fullscreen(const SDL_Event& ev);

class WindowInput {
 public:
  // While it lives, the game's vibrations rumble every open pad that can.
  explicit WindowInput(Runtime& rt);
  ~WindowInput();
  WindowInput(const WindowInput&) = delete;
  WindowInput& operator=(const WindowInput&) = delete;

  // `window_size` is in window points, `v` the drawable in pixels (they differ on high-DPI screens).
  void handle(const SDL_Event& ev, SDL_Point window_size, Viewport v);

 private:
  void press(std::int64_t pointer, float x, float y, Viewport v);
  void release(std::int64_t pointer);
  // Presses the control of that name as a touch at its centre would, when that touch reaches it: keys
  // press nothing a panel, a banner or a full-screen ad covers. False when no such control is there.
  bool press_named(std::int64_t pointer, std::string_view name, Viewport v);
  // Closes the full-screen ad on top, else presses the first reachable of the back controls.
  void back(Viewport v);
  // Space and pad A: the hold control in a race, else the start control.
  void hold_or_start(std::int64_t pointer, Viewport v);
  void rumble();

  Runtime& rt_;
  // Each pointer (the mouse, a finger, a gamepad) releases the control it pressed, wherever it is then.
  std::map<std::int64_t, ObjRef> held_;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace ps

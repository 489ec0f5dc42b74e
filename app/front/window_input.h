// Turns window events (mouse, touch, keys, gamepad) into the runtime's input: the control under the
// pointer, and the actions of actions.h (the keys "right" and "left", the hold control, the back control,
// the ad close control, on menus a focus ring); and the game's vibrations back out as pad rumble.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "app/front/actions.h"
#include "app/front/menu_focus.h"
#include "engine/object_ref.h"
#include "render/ui_layout.h"

namespace ps {

class Runtime;

// A key of the Fullscreen action pressed (not a repeat).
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
  // After the frame's steps: the ring follows the panel that opened, and leaves a running race.
  void frame(Viewport v);

 private:
  void press(std::int64_t pointer, float x, float y, Viewport v);
  void release(std::int64_t pointer);
  // Presses the control of that name as a touch at its centre would, when that touch reaches it: keys
  // press nothing a panel, a banner or a full-screen ad covers. False when no such control is there.
  bool press_named(std::int64_t pointer, std::string_view name, Viewport v);
  // Whether a touch at the centre of the control of that name reaches it; its centre then.
  bool reaches(std::string_view name, Viewport v, float& x, float& y);
  // The race's own keys apply: its hold or its start control can be reached.
  bool racing(Viewport v);
  // A run key ("right", "left") to the game; its release goes there only after its press did.
  void run_key(const char* name, bool down);
  // An arrow, Tab or the d-pad: the run keys in a race, else the focus ring.
  void steer(FocusMove m, const char* run_key_name, bool down, Viewport v);
  // Enter, Space, pad A: in a race the hold or start control; on a panel the control under the ring
  // (the first press only shows the ring).
  void confirm(std::int64_t pointer, Viewport v);
  // Closes the full-screen ad on top, else presses the first reachable of the back controls.
  void back(Viewport v);
  // Space and pad A: the hold control in a race, else the start control.
  void hold_or_start(std::int64_t pointer, Viewport v);
  void rumble();
  void act(Action a, bool down, std::int64_t pointer, Viewport v);
  // A stick's move past its threshold one way or back is the press or release of that way's action.
  void stick(const SDL_ControllerAxisEvent& ev, Viewport v);

  Runtime& rt_;
  // Each pointer (the mouse, a finger, a gamepad) releases the control it pressed, wherever it is then.
  std::map<std::int64_t, ObjRef> held_;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  MenuFocus focus_;
  std::set<std::string> run_keys_down_;
  // Which way each pad's stick axis is pushed: -1, 0 or +1.
  std::map<std::pair<SDL_JoystickID, Uint8>, int> sticks_;
};

}  // namespace ps

// The player's actions and every key (by its place on the keyboard), pad button and pad stick bound to
// them, in one table: input code asks which action an event is, and the README's controls table is checked
// against it.
#pragma once

#include <SDL2/SDL.h>

#include <optional>
#include <span>
#include <vector>

namespace ps {

enum class Action {
  Run,         // the race's hold control (its start control before), else the control under the ring
  Press,       // the control under the ring, else as Run
  RunForward,  // the run key "right" alone
  RunBack,     // the run key "left" alone
  Right,       // the run key "right" in a race, else the ring to the right
  Left,
  Up,  // the ring
  Down,
  Next,
  Previous,
  Back,  // closes the full-screen ad on top, else the open panel's way back, pausing a running race
  Fullscreen,
};

struct KeyBinding {
  SDL_Scancode key;
  Uint16 modifiers;  // held with it (either side); 0: whatever else is held
  const char* name;
};

struct PadBinding {
  SDL_GameControllerButton button;
  const char* name;
};

// A stick pushed past half its travel one way.
struct StickBinding {
  SDL_GameControllerAxis axis;
  int sign;  // +1 or -1
  const char* name;
};

struct ActionEntry {
  Action action;
  const char* what;     // the README's row
  const char* pointer;  // what the mouse or a finger does for it, "—" for nothing
  std::vector<KeyBinding> keys;
  std::vector<PadBinding> pads;
  std::vector<StickBinding> sticks;
};

// In the README's order.
std::span<const ActionEntry> action_table();

// The action of a key (nullopt for none): a binding that asks for modifiers wins over one that does not.
std::optional<Action> key_action(SDL_Scancode key, Uint16 modifiers);
std::optional<Action> pad_action(SDL_GameControllerButton button);
// The actions a stick's axis is bound to, one per way it can be pushed: [0] for -1, [1] for +1.
std::pair<std::optional<Action>, std::optional<Action>> stick_actions(SDL_GameControllerAxis axis);

}  // namespace ps

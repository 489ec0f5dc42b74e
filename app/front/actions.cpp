/*
 * Answers which action a key, pad button or stick direction stands for by scanning one constant
 * table from the top on each call. The lookups settle shared inputs differently: keys by the
 * modifiers held, pad buttons by the first row that has them, sticks by the sign of the push. An
 * input without a binding gives nullopt.
 */
#include "app/front/actions.h"

namespace ps {

// The span looks into a static vector, so it stays valid after the call.
std::span<const ActionEntry> action_table() {
  using K = KeyBinding;
  using P = PadBinding;
  using S = StickBinding;
  // Two rows may share a key when their modifiers differ, as Enter does in Press and Fullscreen.
  // The sign for Up is -1 because SDL's vertical stick axis grows downwards.
  static const std::vector<ActionEntry> table = {
      {Action::Run,
       "start, then run (hold); on a menu, press the button under the ring",
       "tap the start control, then press and hold the hold control",
       {K{SDL_SCANCODE_SPACE, 0, "Space"}},
       {P{SDL_CONTROLLER_BUTTON_A, "A"}},
       {}},
      {Action::Press,
       "press the button under the ring (the first press shows the ring)",
       "click / tap a button",
       {K{SDL_SCANCODE_RETURN, 0, "Enter"}, K{SDL_SCANCODE_KP_ENTER, 0, "keypad Enter"}},
       {},
       {}},
      {Action::Right,
       "run forward along the path; on a menu, the ring right",
       "—",
       {K{SDL_SCANCODE_RIGHT, 0, "→"}},
       {P{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "d-pad right"}},
       {S{SDL_CONTROLLER_AXIS_LEFTX, 1, "left stick right"}}},
      {Action::Left,
       "run back along the path; on a menu, the ring left",
       "—",
       {K{SDL_SCANCODE_LEFT, 0, "←"}},
       {P{SDL_CONTROLLER_BUTTON_DPAD_LEFT, "d-pad left"}},
       {S{SDL_CONTROLLER_AXIS_LEFTX, -1, "left stick left"}}},
      {Action::RunForward, "run forward along the path", "—", {K{SDL_SCANCODE_D, 0, "D"}}, {}, {}},
      {Action::RunBack, "run back along the path", "—", {K{SDL_SCANCODE_A, 0, "A"}}, {}, {}},
      {Action::Up,
       "the ring up",
       "—",
       {K{SDL_SCANCODE_UP, 0, "↑"}},
       {P{SDL_CONTROLLER_BUTTON_DPAD_UP, "d-pad up"}},
       {S{SDL_CONTROLLER_AXIS_LEFTY, -1, "left stick up"}}},
      {Action::Down,
       "the ring down",
       "—",
       {K{SDL_SCANCODE_DOWN, 0, "↓"}},
       {P{SDL_CONTROLLER_BUTTON_DPAD_DOWN, "d-pad down"}},
       {S{SDL_CONTROLLER_AXIS_LEFTY, 1, "left stick down"}}},
      {Action::Previous,
       "the ring to the previous button",
       "—",
       {K{SDL_SCANCODE_TAB, KMOD_SHIFT, "Shift+Tab"}},
       {},
       {}},
      {Action::Next, "the ring to the next button", "—", {K{SDL_SCANCODE_TAB, 0, "Tab"}}, {}, {}},
      {Action::Back,
       "back, pause or resume, or close an ad",
       "the back or pause button / the ad's close control",
       {K{SDL_SCANCODE_ESCAPE, 0, "Escape"}, K{SDL_SCANCODE_AC_BACK, 0, "Android back"}},
       {P{SDL_CONTROLLER_BUTTON_B, "B"}, P{SDL_CONTROLLER_BUTTON_START, "Start"}},
       {}},
      {Action::Fullscreen,
       "fullscreen",
       "—",
       {K{SDL_SCANCODE_F11, 0, "F11"}, K{SDL_SCANCODE_RETURN, KMOD_ALT, "Alt+Enter"},
        K{SDL_SCANCODE_KP_ENTER, KMOD_ALT, "Alt+keypad Enter"}},
       {},
       {}},
  };
  return table;
}

std::optional<Action> key_action(SDL_Scancode key, Uint16 modifiers) {
  // The first binding without modifiers that matches, held back until the whole table has been
  // searched for a more exact one.
  std::optional<Action> any;
  for (const ActionEntry& e : action_table())
    for (const KeyBinding& k : e.keys) {
      if (k.key != key) continue;
      // Alt+Enter meets Press first and only notes it, then reaches Fullscreen's KMOD_ALT binding
      // and returns that. Returning at once here would make the result depend on row order.
      // Ctrl+Enter finds no closer match and stays Press.
      if (k.modifiers == 0) {
        if (!any) any = e.action;
      } else if (modifiers & k.modifiers) {
        return e.action;
      }
    }
  return any;
}

// The first row with the button wins, so a button listed in a second row would never reach that
// one.
std::optional<Action> pad_action(SDL_GameControllerButton button) {
  for (const ActionEntry& e : action_table())
    for (const PadBinding& p : e.pads)
      if (p.button == button) return e.action;
  return std::nullopt;
}

// For SDL_CONTROLLER_AXIS_LEFTX this gives {Left, Right}. Here a later row overwrites an earlier
// one with the same axis and sign, and a way without a binding stays nullopt.
std::pair<std::optional<Action>, std::optional<Action>> stick_actions(SDL_GameControllerAxis axis) {
  std::pair<std::optional<Action>, std::optional<Action>> ways;
  for (const ActionEntry& e : action_table())
    for (const StickBinding& s : e.sticks)
      if (s.axis == axis) (s.sign < 0 ? ways.first : ways.second) = e.action;
  return ways;
}

}  // namespace ps

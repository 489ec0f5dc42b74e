/*
 * Translates SDL events into calls on the Runtime. handle scales positions and sorts the events:
 * the mouse and fingers go to press and release, keys and pad buttons go through act, and stick
 * movements are first turned into presses and releases of actions. An action that stands for a
 * control is aimed at that control's centre and takes the same press as a touch, so ads and
 * covering panels stop both alike. held_ joins each press to its release by pointer id.
 */
#include "app/front/window_input.h"

#include <cstdlib>

#include "app/runtime/runtime.h"
#include "engine/builtins.h"
#include "game/player_options.h"
#include "render/ad_overlay.h"

namespace ps {

namespace {

// Ids for the sources that have no SDL finger id; they share the keys of held_ with the fingers.
constexpr std::int64_t kMouse = -1;
constexpr std::int64_t kPad = -2;
constexpr std::int64_t kKeyboard = -3;
constexpr std::int64_t kBack = -4;
constexpr Sint16 kStickPushed = 16384;
constexpr Sint16 kStickLetGo = 8192;

// The back key in order of preference: the open panel's own way back, then pausing a running race, then
// the main menu's exit question. A panel covers the controls under it, so only its own can be reached.
constexpr std::string_view kBackControls[] = {"optionsback", "resume", "storeback", "level_back",
                                              "privacyback", "no",     "pause",     "exit"};

// About as long and as strong as a phone's single buzz.
constexpr Uint32 kRumbleMs = 400;
constexpr Uint16 kRumbleStrength = 0xC000;

}  // namespace

WindowInput::WindowInput(Runtime& rt) : rt_(rt) {
  // The player's switch silences every vibration the game asks for, the rules' own included.
  rt_.engine().device().set_vibrator([this] {
    if (player_options(rt_.engine()).vibration) rumble();
  });
}

WindowInput::~WindowInput() {
  // The vibrator callback captures this object, so it is withdrawn before the object goes; the
  // Runtime must still be alive here.
  rt_.engine().device().set_vibrator(nullptr);
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void WindowInput::rumble() {
  for (auto& [id, pad] : pads_)
    if (SDL_GameControllerHasRumble(pad))
      SDL_GameControllerRumble(pad, kRumbleStrength, kRumbleStrength, kRumbleMs);
}

void WindowInput::press(std::int64_t pointer, float x, float y, Viewport v) {
  // The ads are asked first, so a press on an ad or its close control does not reach the game's
  // buttons below.
  switch (ad_press(rt_.services().screen(), v, x, y)) {
    case AdPress::Close:
      rt_.close_ad();
      return;
    case AdPress::Swallowed:
      return;
    case AdPress::PassThrough:
      break;
  }
  Button* b = control_at(rt_.engine(), v, x, y);
  if (!b || !b->interactable) return;
  try {
    rt_.pointer(*b, PointerPhase::Down);
    // Stored after Down went through, so a Fault leaves no release pending for this pointer.
    held_[pointer] = ObjRef(&b->game_object());
  } catch (const Fault&) {
    // The control went away between drawing and the press: nothing to press.
  }
}

void WindowInput::release(std::int64_t pointer) {
  auto it = held_.find(pointer);
  if (it == held_.end()) return;
  // The entry is copied and erased before Up is delivered, so a second release of the same pointer
  // finds nothing. A release whose press hit no control ends above for the same reason.
  ObjRef target = it->second;
  held_.erase(it);
  if (!target) return;
  if (auto* b = target->get_component<Button>()) {
    try {
      rt_.pointer(*b, PointerPhase::Up);
    } catch (const Fault&) {
    }
  }
}

bool WindowInput::reaches(std::string_view name, Viewport v, float& x, float& y) {
  Engine& e = rt_.engine();
  // Several objects may share the name, so they are tried until one is hit at its own centre. x
  // and y are overwritten for each candidate and mean something to the caller only on true.
  for (GameObject* o : e.find_all(name)) {
    const auto* b = o->get_component<Button>();
    const UiRect* r = ui_rect_of(*o);
    if (!b || !b->enabled() || !b->interactable || !r) continue;
    ScreenRect place = layout(*r, v);
    x = place.x + place.w / 2;
    y = place.y + place.h / 2;
    if (ad_press(rt_.services().screen(), v, x, y) == AdPress::PassThrough && control_at(e, v, x, y) == b)
      return true;
  }
  return false;
}

bool WindowInput::press_named(std::int64_t pointer, std::string_view name, Viewport v) {
  float x = 0, y = 0;
  if (!reaches(name, v, x, y)) return false;
  press(pointer, x, y, v);
  return true;
}

bool WindowInput::racing(Viewport v) {
  float x = 0, y = 0;
  return reaches("hold", v, x, y) || reaches("tap", v, x, y);
}

void WindowInput::run_key(const char* name, bool down) {
  if (down) {
    run_keys_down_.insert(name);
  } else if (run_keys_down_.erase(name) == 0) {
    // This key's press did not go to the game, for instance an arrow pressed on a menu and let go
    // once the race runs.
    return;
  }
  rt_.key(name, down);
}

void WindowInput::steer(FocusMove m, const char* run_key_name, bool down, Viewport v) {
  // A release does not ask whether a race is on: a run key pressed in the race must be let go even
  // if a panel has opened since, or the game would keep it down.
  if (!down) {
    if (run_key_name) run_key(run_key_name, false);
  } else if (racing(v)) {
    focus_.hide();
    if (run_key_name) run_key(run_key_name, true);
  } else {
    focus_.move(rt_.engine(), rt_.services().screen(), v, m);
  }
}

void WindowInput::confirm(std::int64_t pointer, Viewport v) {
  if (racing(v)) {
    focus_.hide();
    hold_or_start(pointer, v);
  } else if (Button* b = focus_.current(rt_.engine(), rt_.services().screen(), v)) {
    // Going through press by coordinates repeats the ad and hit tests a finger gets and records
    // the button in held_, so that letting the key go releases it.
    ScreenRect place = layout(*b->game_object().get_component<UiRect>(), v);
    press(pointer, place.x + place.w / 2, place.y + place.h / 2, v);
  } else {
    focus_.show(rt_.engine(), rt_.services().screen(), v);
  }
}

void WindowInput::frame(Viewport v) {
  if (!focus_.shown()) return;
  // Outside a race current is called for its side effect of placing the ring again; its result is
  // not needed.
  if (racing(v))
    focus_.hide();
  else
    focus_.current(rt_.engine(), rt_.services().screen(), v);
}

void WindowInput::back(Viewport v) {
  // An ad that closes uses up the press, so one press does not also act on the panel behind it.
  if (rt_.close_ad()) return;
  for (std::string_view name : kBackControls)
    if (press_named(kBack, name, v)) return;
}

void WindowInput::hold_or_start(std::int64_t pointer, Viewport v) {
  if (!press_named(pointer, "hold", v)) press_named(pointer, "tap", v);
}

void WindowInput::act(Action a, bool down, std::int64_t pointer, Viewport v) {
  switch (a) {
    case Action::Run:
    case Action::Press:
      down ? confirm(pointer, v) : release(pointer);
      return;
    case Action::RunForward:
    case Action::RunBack:
      // These go to the runtime directly, without the race check and the bookkeeping that steer
      // gives Right and Left.
      rt_.key(a == Action::RunForward ? "right" : "left", down);
      return;
    case Action::Right:
      return steer(FocusMove::Right, "right", down, v);
    case Action::Left:
      return steer(FocusMove::Left, "left", down, v);
    case Action::Up:
      return steer(FocusMove::Up, nullptr, down, v);
    case Action::Down:
      return steer(FocusMove::Down, nullptr, down, v);
    case Action::Next:
      return steer(FocusMove::Next, nullptr, down, v);
    case Action::Previous:
      return steer(FocusMove::Previous, nullptr, down, v);
    case Action::Back:
      // Back is held under its own id, not the caller's pointer, so letting it go leaves alone a
      // control the same keyboard or pad is holding.
      down ? back(v) : release(kBack);
      return;
    case Action::Fullscreen:  // the window's own
      return;
  }
}

void WindowInput::stick(const SDL_ControllerAxisEvent& ev, Viewport v) {
  auto [less, more] = stick_actions(static_cast<SDL_GameControllerAxis>(ev.axis));
  // An axis without actions is left before the lookup below, which would otherwise add an entry
  // for it.
  if (!less && !more) return;
  // A new axis starts at 0. At 17000 it becomes 1, at 10000 it stays 1, and at 8000 it returns to
  // 0.
  int& way = sticks_[{ev.which, ev.axis}];
  // Pushed past half its travel, let go below a quarter: a stick resting near the middle does not flicker.
  const int now = ev.value >= kStickPushed           ? 1
                  : ev.value <= -kStickPushed        ? -1
                  : std::abs(ev.value) < kStickLetGo ? 0
                                                     : way;
  // Only a change of way acts. A flick from -1 straight to 1 releases less, then presses more; way
  // is updated between the two because each half reads it.
  if (now == way) return;
  if (way != 0)
    if (auto a = way < 0 ? less : more) act(*a, false, kPad, v);
  way = now;
  if (way != 0)
    if (auto a = way < 0 ? less : more) act(*a, true, kPad, v);
}

void WindowInput::handle(const SDL_Event& ev, SDL_Point window_size, Viewport v) {
  // Mouse positions are in window points with y downwards, the game's in pixels with y upwards.
  // For an 800 x 600 window with a 1600 x 1200 drawable both factors are 2, and a click at (100,
  // 50) becomes (200, 1100). max avoids dividing by zero for a window without size.
  float kx = static_cast<float>(v.width) / static_cast<float>(std::max(1, window_size.x));
  float ky = static_cast<float>(v.height) / static_cast<float>(std::max(1, window_size.y));
  switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events; SDL's mouse copies of them would press twice.
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return;
      if (ev.type == SDL_MOUSEBUTTONDOWN) focus_.hide();
      if (ev.type == SDL_MOUSEBUTTONDOWN)
        press(kMouse, static_cast<float>(ev.button.x) * kx,
              static_cast<float>(v.height) - static_cast<float>(ev.button.y) * ky, v);
      else
        release(kMouse);
      return;
    case SDL_FINGERDOWN:
      // Where SDL turns a real mouse into touches too (phones), those copies are skipped the same way.
      if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      focus_.hide();
      // SDL gives finger positions as fractions of the window, so they are scaled by the drawable
      // directly, without kx and ky.
      press(ev.tfinger.fingerId, ev.tfinger.x * static_cast<float>(v.width),
            (1 - ev.tfinger.y) * static_cast<float>(v.height), v);
      return;
    case SDL_FINGERUP:
      if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      release(ev.tfinger.fingerId);
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key counts as one press; its repeats would step the ring or press the control
      // again.
      if (ev.key.repeat) return;
      if (auto a = key_action(ev.key.keysym.scancode, ev.key.keysym.mod))
        act(*a, ev.type == SDL_KEYDOWN, kKeyboard, v);
      return;
    case SDL_CONTROLLERDEVICEADDED:
      // In an added event `which` is a device index, in the removed event an instance id, so the
      // pad is stored under the id asked from its joystick.
      if (SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which))
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(ev.cdevice.which); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
      }
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto a = pad_action(static_cast<SDL_GameControllerButton>(ev.cbutton.button)))
        act(*a, ev.type == SDL_CONTROLLERBUTTONDOWN, kPad, v);
      return;
    case SDL_CONTROLLERAXISMOTION:
      stick(ev.caxis, v);
      return;
    default:
      return;
  }
}

bool toggles_fullscreen(const SDL_Event& ev) {
  // For a key without an action key_action gives an empty result, which compares unequal to
  // Fullscreen.
  return ev.type == SDL_KEYDOWN && !ev.key.repeat &&
         key_action(ev.key.keysym.scancode, ev.key.keysym.mod) == Action::Fullscreen;
}

}  // namespace ps

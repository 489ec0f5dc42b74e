// Window input through synthetic SDL events on the real content: what the back key, Space and the pad
// reach on each screen, hit-tested as a touch at the control's place would be.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/front/window_input.h"
#include "app/runtime/runtime.h"
#include "engine/button.h"
#include "engine/effects.h"
#include "engine/engine.h"
#include "engine/visuals.h"
#include "game/menu_statics.h"
#include "game/player_options.h"
#include "race/game_manager.h"
#include "render/ui_layout.h"

namespace ps::test {
namespace {

constexpr SDL_Point kWindow{1280, 720};
constexpr Viewport kView{1280, 720};

// A key at its place on the keyboard, with what it types there.
SDL_Event key_event(SDL_Scancode place, SDL_Keycode sym, bool down, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = place;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event pad_event(SDL_GameControllerButton button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

// A key or pad button: the down event and the matching up event.
struct Key {
  const char* name;
  std::function<SDL_Event(bool down)> event;
};
const Key kEscape{"Escape", [](bool d) { return key_event(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, d); }};
const Key kAndroidBack{"Android back",
                       [](bool d) { return key_event(SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, d); }};
const Key kPadB{"pad B", [](bool d) { return pad_event(SDL_CONTROLLER_BUTTON_B, d); }};
const Key kPadStart{"pad Start", [](bool d) { return pad_event(SDL_CONTROLLER_BUTTON_START, d); }};
const Key kSpace{"Space", [](bool d) { return key_event(SDL_SCANCODE_SPACE, SDLK_SPACE, d); }};
const Key kPadA{"pad A", [](bool d) { return pad_event(SDL_CONTROLLER_BUTTON_A, d); }};
const Key kEnter{"Enter", [](bool d) { return key_event(SDL_SCANCODE_RETURN, SDLK_RETURN, d); }};
const Key kUp{"Up", [](bool d) { return key_event(SDL_SCANCODE_UP, SDLK_UP, d); }};
const Key kDown{"Down", [](bool d) { return key_event(SDL_SCANCODE_DOWN, SDLK_DOWN, d); }};
const Key kLeft{"Left", [](bool d) { return key_event(SDL_SCANCODE_LEFT, SDLK_LEFT, d); }};
const Key kRight{"Right", [](bool d) { return key_event(SDL_SCANCODE_RIGHT, SDLK_RIGHT, d); }};
const Key kTab{"Tab", [](bool d) { return key_event(SDL_SCANCODE_TAB, SDLK_TAB, d); }};
const Key kShiftTab{"Shift+Tab",
                    [](bool d) { return key_event(SDL_SCANCODE_TAB, SDLK_TAB, d, KMOD_LSHIFT); }};
const Key kPadUp{"pad up", [](bool d) { return pad_event(SDL_CONTROLLER_BUTTON_DPAD_UP, d); }};
const Key kPadDown{"pad down", [](bool d) { return pad_event(SDL_CONTROLLER_BUTTON_DPAD_DOWN, d); }};
const Key kPadRight{"pad right", [](bool d) { return pad_event(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, d); }};

SDL_Event stick_event(SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = value;
  return e;
}
const Key kStickRight{"stick right",
                      [](bool d) { return stick_event(SDL_CONTROLLER_AXIS_LEFTX, d ? 30000 : 0); }};
const Key kStickDown{"stick down",
                     [](bool d) { return stick_event(SDL_CONTROLLER_AXIS_LEFTY, d ? 30000 : 0); }};
// Pushed past half, then back only to a third: still pushed.
const Key kStickWobble{"stick down, wobbling",
                       [](bool d) { return stick_event(SDL_CONTROLLER_AXIS_LEFTY, d ? 20000 : 11000); }};

// Public: the case tables' setups and checks drive it.
class WindowKeys : public ::testing::Test {
 public:
  void start(bool ads_fill) {
    input.reset();
    rt.reset();
    RuntimeOptions o;
    o.content_dir = std::string(PS_SOURCE_DIR) + "/content";
    rt = std::make_unique<Runtime>(o);
    counting = rt->add_journal_listener([this](const JournalEntry& e) {
      if (e.kind != "ad") return;
      bool show = false, interstitial = false;
      for (const auto& [k, v] : e.fields) {
        show |= k == "action" && v == "\"show\"";
        interstitial |= k == "ad" && v == "\"interstitial\"";
      }
      interstitials += show && interstitial;
    });
    if (!ads_fill) {
      rt->set_ad_setting("primary", "fill", 0);
      rt->set_ad_setting("secondary", "fill", 0);
    }
    input = std::make_unique<WindowInput>(*rt);
  }
  void race(bool ads_fill = false) {
    start(ads_fill);
    rt->boot_into_race(0);
    send_key(kSpace);  // the start control covers the screen until then
  }
  void menu() {
    start(false);
    rt->boot();
    for (int i = 0; i < 600 && rt->engine().scene_name() != "MainMenu"; ++i) rt->step();
    ASSERT_EQ(rt->engine().scene_name(), "MainMenu");
    frames(2);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt->step();
  }
  void send(const SDL_Event& e) { input->handle(e, kWindow, kView); }
  // Down, a frame, up, a frame: what one short press of a key does.
  void send_key(const Key& k) {
    send(k.event(true));
    after_frame();
    send(k.event(false));
    after_frame();
  }
  // The setup's own presses go straight to the control, as a script's do.
  void click(const std::string& control) {
    Button& b = rt->engine().find(control)->require_component<Button>();
    rt->pointer(b, PointerPhase::Down);
    frames(1);
    rt->pointer(b, PointerPhase::Up);
    frames(1);
  }
  // A mouse press and release at the middle of the control, as a player clicks it.
  void tap(const std::string& control) {
    const ScreenRect r = layout(rt->engine().find(control)->require_component<UiRect>(), kView);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(r.x + r.w / 2);
    e.button.y = static_cast<Sint32>(static_cast<float>(kView.height) - (r.y + r.h / 2));
    send(e);
    after_frame();
    e.type = SDL_MOUSEBUTTONUP;
    send(e);
    after_frame();
  }
  bool active(const std::string& name) { return rt->engine().find(name)->active_in_hierarchy(); }
  // The path of the control the focus ring is on, "" when it is on none; fails when it is on two.
  std::string focused() {
    std::string on;
    for (const auto& o : rt->engine().objects())
      if (const auto* b = o->get_component<Button>(); b && b->focused) {
        EXPECT_EQ(on, "") << "the ring is on two controls";
        on = o->path();
      }
    return on;
  }
  void after_frame() {
    frames(1);
    input->frame(kView);
  }
  float time_scale() { return rt->engine().clock().time_scale(); }

  std::unique_ptr<Runtime> rt;
  std::unique_ptr<WindowInput> input;
  int interstitials = 0;
  Connection counting;
};

// The back key in a race: the pause panel's own resume, else pausing a running race; a panel covering the
// pause control keeps the race's clock as the panel left it.
TEST_F(WindowKeys, BackInARaceResumesOrPausesOnlyWhatIsUncovered) {
  struct Case {
    const char* screen;
    std::function<void(WindowKeys&)> setup;  // after the race has started
    const Key& key;
    bool paused;  // the pause panel shows afterwards
    float time_scale;
  } cases[] = {
      {"running race", [](WindowKeys&) {}, kEscape, true, 0.01f},
      {"pause panel", [](WindowKeys& t) { t.click("pause"); }, kAndroidBack, false, 1},
      {"options over the pause panel",
       [](WindowKeys& t) {
         t.click("pause");
         t.click("pausepanel/options");
       },
       kPadB, true, 0.01f},
      {"win panel", [](WindowKeys& t) { t.rt->engine().find("winpanel")->set_active(true); }, kPadB, false,
       1},
      {"lose panel",
       [](WindowKeys& t) {
         t.rt->engine().find("failpanel")->set_active(true);
         t.rt->engine().clock().set_time_scale(0.0001f);
       },
       kPadStart, false, 0.0001f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + ", " + c.key.name);
    race();
    c.setup(*this);
    send_key(c.key);
    EXPECT_EQ(active("pausepanel"), c.paused);
    EXPECT_FLOAT_EQ(time_scale(), c.time_scale);
    EXPECT_EQ(rt->engine().log().error_count(), 0u);
  }
}

// The back key in the menu leaves the panel on top by its own way back; on the main menu it asks to quit.
TEST_F(WindowKeys, BackInTheMenuLeavesThePanelOnTop) {
  struct Case {
    const char* screen;
    std::vector<std::string> clicks;  // from the main menu to the screen
    const char* closes;
    const char* opens;
  } cases[] = {{"main menu", {}, "menupanel", "exitpanel"},
               {"exit question", {"exit"}, "exitpanel", "menupanel"},
               {"store", {"play"}, "storepanel", "menupanel"},
               {"level select", {"play", "select"}, "levelpanel", "storepanel"},
               {"privacy notice", {"privacy"}, "privacypanel", "menupanel"},
               {"options", {"options"}, "optionspanel", "menupanel"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    menu();
    for (const auto& control : c.clicks) click(control);
    ASSERT_TRUE(active(c.closes));
    send_key(kEscape);
    EXPECT_FALSE(active(c.closes));
    EXPECT_TRUE(active(c.opens));
  }
}

// Back on the win panel leaves the race as it is, so Next starts the next level at full speed.
TEST_F(WindowKeys, NextAfterBackOnTheWinPanelStartsAtFullSpeed) {
  race();
  rt->engine().find("winpanel")->set_active(true);
  send_key(kEscape);
  click("next");
  frames(2);
  EXPECT_EQ(MenuStatics::CurrentLevel, 1);
  EXPECT_TRUE(active("tap"));
  EXPECT_FLOAT_EQ(time_scale(), 1);
}

// With an interstitial over the pause panel, back closes the ad first and then resumes; it never asks for
// another interstitial.
TEST_F(WindowKeys, BackClosesTheAdThenResumesWithoutAnotherInterstitial) {
  race(true);
  send_key(kEscape);
  for (int i = 0; i < 120 && rt->services().screen().full_screen.empty(); ++i) frames(1);
  ASSERT_FALSE(rt->services().screen().full_screen.empty());
  EXPECT_EQ(interstitials, 1);
  send_key(kEscape);
  EXPECT_TRUE(rt->services().screen().full_screen.empty());
  EXPECT_TRUE(active("pausepanel")) << "closing the ad is all the first press does";
  send_key(kEscape);
  EXPECT_FALSE(active("pausepanel"));
  EXPECT_FLOAT_EQ(time_scale(), 1);
  frames(60);
  EXPECT_EQ(interstitials, 1);
}

// Space and pad A hold the hold control only where a touch could: never through a panel over it.
TEST_F(WindowKeys, HoldKeysReachTheHoldControlOnlyWhenNothingCoversIt) {
  struct Case {
    const char* screen;
    const char* panel;  // shown over the race, or null
    const Key& key;
    bool holds;
  } cases[] = {{"running race", nullptr, kSpace, true},
               {"running race", nullptr, kPadA, true},
               {"pause panel", "pausepanel", kSpace, false},
               {"win panel", "winpanel", kPadA, false},
               {"lose panel", "failpanel", kSpace, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + ", " + c.key.name);
    race();
    if (c.panel) rt->engine().find(c.panel)->set_active(true);
    send(c.key.event(true));
    frames(1);
    EXPECT_EQ(GameManager::isrunning, c.holds);
    send(c.key.event(false));
    frames(1);
    EXPECT_FALSE(GameManager::isrunning);
    EXPECT_EQ(GameManager::isidle, c.holds) << "a release only follows a press";
  }
}

// Before the race starts, Space presses the start control that covers the screen.
TEST_F(WindowKeys, SpaceStartsTheRace) {
  start(false);
  rt->boot_into_race(0);
  ASSERT_TRUE(active("tap"));
  send_key(kSpace);
  EXPECT_FALSE(active("tap"));
  EXPECT_TRUE(active("start"));
}

// A pad SDL makes up: it counts the rumbles it is asked for, or has no rumble at all.
struct FakePad {
  explicit FakePad(bool can_rumble) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.userdata = this;
    if (can_rumble)
      desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
        static_cast<FakePad*>(self)->rumbles += low > 0 && high > 0;
        return 0;
      };
    index = SDL_JoystickAttachVirtualEx(&desc);
  }
  ~FakePad() { SDL_JoystickDetachVirtual(index); }
  SDL_Event added() const {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEADDED;
    e.cdevice.which = index;
    return e;
  }
  int index = -1;
  int rumbles = 0;
};

// A vibration of the game rumbles each plugged-in pad that can, unless the player switched vibration off,
// and is counted by the device either way.
TEST_F(WindowKeys, AVibrationRumblesThePadsThatCan) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  {
    FakePad rumbling(true), still(false);
    ASSERT_GE(rumbling.index, 0) << SDL_GetError();
    ASSERT_GE(still.index, 0) << SDL_GetError();
    start(false);
    send(rumbling.added());
    send(still.added());
    // Switched off first: a pad asked twice for the same buzz while it lasts hears it once.
    PlayerOptions off = player_options(rt->engine());
    off.vibration = false;
    write_player_options(rt->engine(), off);
    rt->engine().device().vibrate();
    EXPECT_EQ(rumbling.rumbles, 0) << "the player switched vibration off";
    EXPECT_EQ(rt->engine().device().vibrations(), 1);
    write_player_options(rt->engine(), PlayerOptions{});
    rt->engine().device().vibrate();
    EXPECT_EQ(rumbling.rumbles, 1);
    EXPECT_EQ(rt->engine().device().vibrations(), 2);
    input.reset();
    rt->engine().device().vibrate();
    EXPECT_EQ(rumbling.rumbles, 1) << "without the window nothing rumbles";
    EXPECT_EQ(rt->engine().device().vibrations(), 3);
  }
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Arrows, Tab and the d-pad move the ring among the usable controls of the panel on top, in screen order;
// the first key only shows it, nearest the middle.
TEST_F(WindowKeys, FocusMovesAmongThePanelsUsableControlsInScreenOrder) {
  struct Case {
    const char* screen;
    std::vector<std::string> clicks;  // from the main menu to the screen
    std::vector<const Key*> keys;
    const char* focused;
  } cases[] = {
      {"main menu, shown", {}, {&kDown}, "menupanel/play"},
      {"main menu, down", {}, {&kDown, &kDown}, "menupanel/more"},
      {"main menu, down and right", {}, {&kDown, &kDown, &kRight}, "menupanel/rate"},
      {"main menu, down to the corner", {}, {&kPadDown, &kPadDown, &kPadDown}, "menupanel/privacy"},
      {"main menu, up", {}, {&kTab, &kUp}, "menupanel/options"},
      {"main menu, up and back one", {}, {&kTab, &kUp, &kShiftTab}, "menupanel/share"},
      {"main menu, far right", {}, {&kPadDown, &kPadRight, &kPadRight, &kPadRight}, "menupanel/sound"},
      {"main menu, far right by the stick",
       {},
       {&kStickDown, &kStickRight, &kStickRight, &kStickRight},
       "menupanel/sound"},
      {"main menu, a wobbling stick moves once",
       {},
       {&kStickWobble, &kStickWobble, &kStickWobble},
       "menupanel/play"},
      {"main menu, Tab in reading order", {}, {&kTab, &kTab, &kTab}, "menupanel/rate"},
      {"main menu, Shift+Tab wraps",
       {},
       {&kTab, &kShiftTab, &kShiftTab, &kShiftTab, &kShiftTab},
       "menupanel/exit"},
      {"exit question starts on No", {"exit"}, {&kLeft}, "exitpanel/no"},
      {"exit question, left", {"exit"}, {&kLeft, &kLeft}, "exitpanel/yes"},
      {"store of an owned runner", {"play"}, {&kDown}, "storepanel/select"},
      {"store, left arrow hidden", {"play"}, {&kDown, &kLeft, &kLeft}, "storepanel/storeback"},
      {"store, right arrow", {"play"}, {&kDown, &kRight}, "storepanel/right"},
      {"level select skips locked levels", {"play", "select"}, {&kRight, &kRight}, "levelpanel/ghosts"},
      {"level select, up", {"play", "select"}, {&kPadUp, &kPadUp}, "levelpanel/level_back"},
      {"privacy notice starts on Back", {"privacy"}, {&kDown}, "privacypanel/privacyback"},
      {"privacy notice, up to the switches",
       {"privacy"},
       {&kDown, &kUp, &kRight},
       "privacypanel/child_directed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    menu();
    for (const auto& control : c.clicks) click(control);
    for (const Key* k : c.keys) send_key(*k);
    EXPECT_EQ(focused(), c.focused);
  }
}

// Enter, Space and pad A press the control under the ring, as a touch there would, and the ring follows
// to the panel that opens; the first press on a panel without a ring only shows it.
TEST_F(WindowKeys, ConfirmPressesTheFocusedControlAndTheRingFollowsThePanel) {
  for (const Key* press : {&kEnter, &kSpace, &kPadA}) {
    SCOPED_TRACE(press->name);
    menu();
    send_key(*press);
    EXPECT_EQ(focused(), "menupanel/play");
    EXPECT_TRUE(active("menupanel")) << "the first press only shows the ring";
    send_key(*press);
    ASSERT_TRUE(active("storepanel"));
    EXPECT_EQ(focused(), "storepanel/select");
    send_key(*press);
    ASSERT_TRUE(active("levelpanel"));
    EXPECT_EQ(focused(), "levelpanel/level_0");
    send_key(*press);
    EXPECT_TRUE(active("loading"));
    EXPECT_EQ(MenuStatics::CurrentLevel, 0);
    EXPECT_EQ(focused(), "") << "the loading screen has no control";
  }
}

// A mouse press hides the ring and does what it always did; the next arrow shows the ring again.
TEST_F(WindowKeys, TheMouseHidesTheRing) {
  menu();
  send_key(kDown);
  ASSERT_EQ(focused(), "menupanel/play");
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 150;  // the Privacy button, bottom left
  e.button.y = 720 - 60;
  send(e);
  EXPECT_EQ(focused(), "");
  e.type = SDL_MOUSEBUTTONUP;
  send(e);
  after_frame();
  EXPECT_TRUE(active("privacypanel"));
  EXPECT_EQ(focused(), "");
  send_key(kDown);
  EXPECT_EQ(focused(), "privacypanel/privacyback");
}

// In a running race the arrows stay the run keys and show no ring; on the pause panel they move the ring
// and reach the game no more, while a run key held from before still gets its release.
TEST_F(WindowKeys, ArrowsRunInARaceAndMoveTheRingOnItsPanels) {
  race();
  const Input& keys = rt->engine().input();
  send(kRight.event(true));
  after_frame();
  EXPECT_TRUE(keys.key_held("right"));
  EXPECT_EQ(focused(), "");
  click("pause");
  after_frame();
  send(kRight.event(false));
  EXPECT_FALSE(keys.key_held("right"));
  send(kRight.event(true));
  EXPECT_FALSE(keys.key_held("right"));
  send(kRight.event(false));
  after_frame();
  EXPECT_EQ(focused(), "pausepanel/resume");
  send_key(kDown);
  EXPECT_EQ(focused(), "pausepanel/restart");
  send_key(kUp);
  send_key(kEnter);
  EXPECT_FALSE(active("pausepanel"));
  EXPECT_FLOAT_EQ(time_scale(), 1);
  EXPECT_EQ(focused(), "") << "the ring leaves with the panel when the race runs again";
  send_key(kTab);
  EXPECT_EQ(focused(), "");
}

// The options card opens by a click on the main menu and on the pause card; its controls answer the mouse,
// the keys and the pad alike, each press saved at once; the race stays paused under it and back on the
// pause card.
TEST_F(WindowKeys, TheOptionsCardIsReachedFromTheMenuAndThePauseCardByEveryInput) {
  menu();
  tap("menupanel/options");
  ASSERT_TRUE(active("optionspanel"));
  EXPECT_FALSE(active("menupanel"));
  tap("optionspanel/music_down");
  tap("optionspanel/music_down");
  EXPECT_EQ(player_options(rt->engine()).music_volume, 80);
  EXPECT_EQ(rt->engine().find("optionspanel/music")->require_component<TextLabel>().text, "Music 80%");
  send_key(kDown);
  for (int i = 0; i < 20 && focused() != "optionspanel/larger_text"; ++i) send_key(kTab);
  ASSERT_EQ(focused(), "optionspanel/larger_text");
  send_key(kPadA);
  EXPECT_TRUE(player_options(rt->engine()).larger_text);
  send_key(kEscape);
  EXPECT_TRUE(active("menupanel"));
  EXPECT_FALSE(active("optionspanel"));

  race();
  send_key(kEscape);
  ASSERT_TRUE(active("pausepanel"));
  tap("pausepanel/options");
  ASSERT_TRUE(active("optionspanel"));
  EXPECT_FALSE(active("pausepanel"));
  tap("optionspanel/reduced_motion");
  EXPECT_TRUE(player_options(rt->engine()).reduced_motion);
  frames(120);
  EXPECT_FLOAT_EQ(time_scale(), 0.01f) << "the race stays paused under the options";
  tap("optionspanel/optionsback");
  EXPECT_TRUE(active("pausepanel"));
  EXPECT_FLOAT_EQ(time_scale(), 0.01f);
  EXPECT_EQ(rt->engine().log().error_count(), 0u);
}

// A tap on a locked level, as the mouse gives it at the level's place: its lock shakes and the refusal
// sounds, nothing starts; a tap on the open level still starts it.
TEST_F(WindowKeys, ATapOnALockedLevelShakesItsLockAndSoundsTheRefusalButStartsNothing) {
  menu();
  click("menupanel/play");
  click("storepanel/select");
  const auto& icon = rt->engine().find("levelpanel/level_3/lock/icon")->require_component<UiRect>();
  const Vec3 rest = icon.offset;
  ASSERT_TRUE(active("levelpanel/level_3/lock"));
  tap("levelpanel/level_3");
  frames(2);
  EXPECT_NE(icon.offset.x, rest.x) << "the lock shakes";
  EXPECT_EQ(icon.offset.y, rest.y) << "sideways only";
  EXPECT_TRUE(rt->engine().find("levelpanel/refusal")->require_component<AudioSource>().is_playing());
  EXPECT_TRUE(active("levelpanel"));
  EXPECT_FALSE(active("loading"));
  EXPECT_EQ(rt->engine().log().count("Current level is 3"), 0U);
  frames(60);
  EXPECT_EQ(icon.offset.x, rest.x) << "and comes to rest where it was";
  EXPECT_FALSE(active("levelpanel/level_0/lock"));
  tap("levelpanel/level_0");
  EXPECT_TRUE(active("loading"));
  EXPECT_EQ(MenuStatics::CurrentLevel, 0);
}

}  // namespace
}  // namespace ps::test

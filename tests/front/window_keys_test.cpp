#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "app/runtime/runtime.h"
#include "app/front/window_input.h"

namespace ps {
namespace {

SDL_Event key(Uint32 type, SDL_Scancode place, SDL_Keycode letter, Uint16 mod = KMOD_NONE) {
  SDL_Event ev{};
  ev.type = type;
  ev.key.type = type;
  ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  ev.key.keysym.scancode = place;
  ev.key.keysym.sym = letter;
  ev.key.keysym.mod = mod;
  return ev;
}

TEST(RunKeys, AreReadByTheirPlaceNotTheirLetter) {
  RuntimeOptions ro;
  ro.content_dir = std::filesystem::path(PS_SOURCE_DIR) / "content";
  Runtime rt(ro);
  WindowInput input(rt);
  const Input& held = rt.engine().input();
  const SDL_Point size{1280, 720};
  const Viewport v{1280, 720};
  // On a Dvorak layout the key where QWERTY has D types "e", and the letter "d" sits where QWERTY has H.
  input.handle(key(SDL_KEYDOWN, SDL_SCANCODE_D, SDLK_e), size, v);
  EXPECT_TRUE(held.key_held("right"));
  input.handle(key(SDL_KEYUP, SDL_SCANCODE_D, SDLK_e), size, v);
  EXPECT_FALSE(held.key_held("right"));
  input.handle(key(SDL_KEYDOWN, SDL_SCANCODE_H, SDLK_d), size, v);
  EXPECT_FALSE(held.key_held("right"));
  // AZERTY: the key where QWERTY has A types "q"; the letter "a" sits where QWERTY has Q.
  input.handle(key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_q), size, v);
  EXPECT_TRUE(held.key_held("left"));
  input.handle(key(SDL_KEYDOWN, SDL_SCANCODE_Q, SDLK_a), size, v);
  input.handle(key(SDL_KEYUP, SDL_SCANCODE_A, SDLK_q), size, v);
  EXPECT_FALSE(held.key_held("left"));
}

TEST(FullscreenKeys, F11AndAltEnterToggleButEnterAloneDoesNot) {
  EXPECT_TRUE(toggles_fullscreen(key(SDL_KEYDOWN, SDL_SCANCODE_F11, SDLK_F11)));
  EXPECT_TRUE(toggles_fullscreen(key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT)));
  EXPECT_TRUE(toggles_fullscreen(key(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT)));
  EXPECT_FALSE(toggles_fullscreen(key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN)));
  EXPECT_FALSE(toggles_fullscreen(key(SDL_KEYUP, SDL_SCANCODE_F11, SDLK_F11)));
  SDL_Event repeat = key(SDL_KEYDOWN, SDL_SCANCODE_F11, SDLK_F11);
  repeat.key.repeat = 1;
  EXPECT_FALSE(toggles_fullscreen(repeat));
}

}  // namespace
}  // namespace ps

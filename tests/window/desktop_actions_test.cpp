/*
 * Runs a Runtime with DesktopActions attached and checks what reaches the clipboard and the notice
 * callback. The fixture opens a GL window on the test display before each test, or skips the test
 * when there is none. Each test declares its notices before DesktopActions, whose callback refers
 * to them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/runtime/runtime.h"
#include "app/window/desktop_actions.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "tests/render/gl_window.h"

namespace ps::test {
namespace {

class DesktopActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto display = test_display();
    if (!display) GTEST_SKIP() << "no X server for window tests (Xvfb not installed)";
    setenv("DISPLAY", display->c_str(), 1);
    ASSERT_EQ(open_gl_window(), "");
  }
};

TEST_F(DesktopActionsTest, ShareCopiesItsTextToTheClipboardAndSaysSo) {
  RuntimeOptions ro;
  ro.content_dir = std::string(PS_SOURCE_DIR) + "/content";
  Runtime rt(ro);
  std::vector<std::string> notices;
  DesktopActions desktop(rt, [&](const std::string& t) { notices.push_back(t); });
  rt.boot();
  while (rt.engine().scene_index() != 1) rt.step();
  rt.step();
  // Emptied first, so the text read back can only come from this press and not from an earlier
  // clipboard owner.
  SDL_SetClipboardText("");
  auto& share = rt.engine().find("menupanel/share")->require_component<Button>();
  // Press and release each get a step of their own, so the button sees them in separate frames.
  rt.pointer(share, PointerPhase::Down);
  rt.step();
  rt.pointer(share, PointerPhase::Up);
  rt.step();
  // SDL allocates this string for the caller, so it must go back through SDL_free.
  char* text = SDL_GetClipboardText();
  EXPECT_EQ(std::string(text), "Hold to run, let go to dodge: race me in Pathsprint!");
  SDL_free(text);
  EXPECT_EQ(notices, std::vector<std::string>{"Share text copied to the clipboard"});
}

TEST_F(DesktopActionsTest, AnAddressTheDeviceRefusesNeverReachesTheBrowser) {
  RuntimeOptions ro;
  ro.content_dir = std::string(PS_SOURCE_DIR) + "/content";
  Runtime rt(ro);
  std::vector<std::string> notices;
  DesktopActions desktop(rt, [&](const std::string& t) { notices.push_back(t); });
  EXPECT_FALSE(rt.engine().device().open_url("file:///etc/passwd"));
  EXPECT_FALSE(rt.engine().device().open_url("javascript:alert(1)"));
  EXPECT_TRUE(notices.empty());
}

}  // namespace
}  // namespace ps::test

// The fixture of the GL tests: the shared window on the tests' X server, a renderer, and an engine holding
// the test's scene after its first frame. Skips when there is no X server.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/engine.h"
#include "render/renderer.h"
#include "tests/render/gl_window.h"

namespace ps::test {

class GlSceneTest : public ::testing::Test {
 protected:
  void start(const char* scene, const char* label) {
    auto display = test_display();
    if (!display) GTEST_SKIP() << "no X server for window tests (Xvfb not installed)";
    setenv("DISPLAY", display->c_str(), 1);
    ASSERT_EQ(open_gl_window(), "") << "cannot open a GLES 3 window";
    renderer = std::make_unique<Renderer>(std::filesystem::path(PS_SOURCE_DIR) / "content" / kFontFile);
    engine.load_scene_text(scene, label);
    engine.step();
  }

  Engine engine;
  std::unique_ptr<Renderer> renderer;
};

}  // namespace ps::test

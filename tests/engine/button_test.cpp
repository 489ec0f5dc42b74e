/*
 * Checks buttons whose events are bound by scene text to operations on a Probe. The fixture loads
 * a scene with one target and one button, steps once and then empties the journal, so the tests
 * see only what their own pointer calls cause. Pointer calls are made on the engine's input, and
 * their effects are read from the journal or the Probe's amount after a step.
 */
#include <gtest/gtest.h>

#include "engine/builtins.h"
#include "engine/engine.h"
#include "engine/scene_loader.h"
#include "tests/support/probe.h"

namespace ps::test {
namespace {

class Controls : public ::testing::Test {
 protected:
  void SetUp() override {
    types().add<Probe>();
    journal().clear();
    engine.load_scene_text(R"({"objects":[
      {"name":"gm","components":[{"type":"Probe","label":"gm"}]},
      {"name":"hold","components":[{"type":"Button",
         "on_down":[{"target":"gm","component":"Probe","op":"ping"}],
         "on_up":[{"target":"gm","component":"Probe","op":"count","arg":5}],
         "on_click":[{"target":"gm","component":"Probe","op":"count","arg":1}]}]}]})",
                           "f");
    engine.step();
    journal().clear();
    hold = engine.find("hold")->get_component<Button>();
    gm = engine.find("gm")->get_component<Probe>();
  }
  Engine engine;
  Button* hold = nullptr;
  Probe* gm = nullptr;
};

TEST_F(Controls, PressAndReleaseCallTheirOperationsInTheInputPhase) {
  engine.input().pointer(*hold, PointerPhase::Down);
  // The press is only queued here; the bound operation runs inside the next step.
  EXPECT_TRUE(journal().empty());
  engine.step();
  EXPECT_EQ(journal().size(), 1u);
  engine.input().pointer(*hold, PointerPhase::Up);
  engine.step();
  // Release runs on_up with 5 and on_click with 1, so amount reaches 6 only if both fire, once
  // each.
  EXPECT_EQ(gm->amount, 6);
}

TEST_F(Controls, AnInactiveOrNonInteractableControlCannotBePressed) {
  hold->interactable = false;
  EXPECT_THROW(engine.input().pointer(*hold, PointerPhase::Down), Fault);
  hold->interactable = true;
  engine.find("hold")->set_active(false);
  // interactable is back to true, so inactivity alone must cause this Fault.
  EXPECT_THROW(engine.input().pointer(*hold, PointerPhase::Down), Fault);
}

TEST_F(Controls, BindingToAMissingOperationIsALoadError) {
  EXPECT_THROW(engine.load_scene_text(R"({"objects":[{"name":"gm","components":[{"type":"Probe"}]},
      {"name":"b","components":[{"type":"Button","on_click":[{"target":"gm","component":"Probe","op":"fly"}]}]}]})",
                                      "f"),
               SceneError);
}

}  // namespace
}  // namespace ps::test

#include <gtest/gtest.h>

#include <utility>

#include "engine/engine.h"
#include "tests/support/probe.h"

namespace ps::test {
namespace {

// Faults in both passes, and in its update turns off, destroys or adds the objects it is pointed at, once.
class Saboteur : public Component {
 public:
  static constexpr std::string_view kTypeName = "Saboteur";
  static void reflect(TypeBuilder<Saboteur>&) {}

  void update() override {
    if (disable) std::exchange(disable, nullptr)->set_enabled(false);
    if (deactivate) std::exchange(deactivate, nullptr)->set_active(false);
    if (destroy) engine().destroy(*std::exchange(destroy, nullptr));
    if (std::exchange(add_object, false)) {
      auto& fresh = engine().create_object("fresh").add_component<Probe>();
      fresh.label = "fresh";
      fresh.log_updates = true;
    }
    if (faulty) throw Fault("update broke");
  }
  void late_update() override {
    if (faulty) throw Fault("late broke");
  }

  bool faulty = true;
  Component* disable = nullptr;
  GameObject* deactivate = nullptr;
  GameObject* destroy = nullptr;
  bool add_object = false;
};

class Dispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    types().add<Probe>();
    types().add<Saboteur>();
    journal().clear();
    engine.load_scene_text(R"({"objects":[
      {"name":"a","components":[{"type":"Probe","label":"a"}]},
      {"name":"bad","components":[{"type":"Saboteur"}]},
      {"name":"b","components":[{"type":"Probe","label":"b"}]},
      {"name":"c","components":[{"type":"Probe","label":"c"}]},
      {"name":"d","components":[{"type":"Probe","label":"d"}]}]})",
                           "f");
    for (const char* name : {"a", "b", "c", "d"})
      engine.find(name)->get_component<Probe>()->log_updates = true;
    saboteur = engine.find("bad")->get_component<Saboteur>();
    engine.step();
    journal().clear();
  }
  Engine engine;
  Saboteur* saboteur = nullptr;
};

TEST_F(Dispatch, FaultInTheMiddleOfAPassLetsTheRestRunEveryFrame) {
  for (int frame = 0; frame < 2; ++frame) {
    journal().clear();
    engine.step();
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.update", "b.update", "c.update", "d.update", "a.late",
                                                   "b.late", "c.late", "d.late"}));
  }
  ASSERT_EQ(engine.log().error_count(), 6u);  // the frame in SetUp faulted too
  const auto& recent = engine.log().recent();
  EXPECT_EQ(recent[recent.size() - 2].text, "fault in Saboteur.update on 'bad': update broke");
  EXPECT_EQ(recent.back().text, "fault in Saboteur.late_update on 'bad': late broke");
}

TEST_F(Dispatch, ChangesMadeDuringThePassApplyToTheRestOfIt) {
  saboteur->faulty = false;
  saboteur->disable = engine.find("b")->get_component<Probe>();
  saboteur->deactivate = engine.find("c");
  saboteur->destroy = engine.find("d");
  saboteur->add_object = true;
  engine.step();
  // The object added in the update pass loads at once (before its label is set) and waits for the next
  // update pass; it joins the late pass, starting there.
  EXPECT_EQ(journal(), (std::vector<std::string>{"a.update", "b.disable", "c.disable", "d.disable", "p.load",
                                                 "p.enable", "a.late", "fresh.start", "fresh.late"}));
  journal().clear();
  engine.step();
  EXPECT_EQ(journal(), (std::vector<std::string>{"a.update", "fresh.update", "a.late", "fresh.late"}));
  EXPECT_EQ(engine.log().error_count(), 2u);  // the frame in SetUp
}

}  // namespace
}  // namespace ps::test

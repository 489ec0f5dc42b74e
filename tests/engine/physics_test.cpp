#include <gtest/gtest.h>

#include "engine/builtins.h"
#include "engine/engine.h"
#include "tests/support/probe.h"

namespace ps::test {
namespace {

class Contacts : public ::testing::Test {
 protected:
  void SetUp() override {
    types().add<Probe>();
    journal().clear();
    engine.load_scene_text(R"({"objects":[
      {"name":"runner","position":[0,0,0],"components":[{"type":"Probe","label":"r"},
         {"type":"Collider","shape":"capsule","trigger":true,"radius":0.5,"height":2}]},
      {"name":"bar","position":[5,0,0],"components":[{"type":"Probe","label":"b"},
         {"type":"Collider","shape":"box","size":[1,1,1]}]},
      {"name":"wall","position":[0,0,9],"components":[{"type":"Probe","label":"w"},{"type":"Collider","shape":"box"}]},
      {"name":"rock","position":[0,0,11],"components":[{"type":"Probe","label":"k"},{"type":"Collider","shape":"sphere"}]}
    ]})",
                           "f");
    engine.step();
    journal().clear();
  }
  void move(const char* name, Vec3 p) { engine.find(name)->transform().set_position(p); }
  Engine engine;
};

TEST_F(Contacts, TriggerEnterReachesBothSidesOncePerTouch) {
  move("bar", {0.8f, 0, 0});
  engine.step();
  EXPECT_EQ(journal(), (std::vector<std::string>{"r.trigger:bar", "b.trigger:runner"}));
  engine.step();
  EXPECT_EQ(journal().size(), 2u) << "staying in contact is not a new entry";
  move("bar", {5, 0, 0});
  engine.step();
  move("bar", {0.8f, 0, 0});
  engine.step();
  EXPECT_EQ(journal().size(), 4u) << "separating and touching again enters again";
}

TEST_F(Contacts, TwoSolidsCollide) {
  move("rock", {0, 0, 9.9f});
  engine.step();
  EXPECT_EQ(journal(), (std::vector<std::string>{"w.collision:rock", "k.collision:wall"}));
}

TEST_F(Contacts, InactiveObjectsAndDisabledCollidersTakeNoPart) {
  engine.find("bar")->set_active(false);
  engine.find("wall")->get_component<Collider>()->set_enabled(false);
  journal().clear();
  move("bar", {0.8f, 0, 0});
  move("rock", {0, 0, 9.9f});
  engine.step();
  EXPECT_TRUE(journal().empty());
  engine.find("bar")->set_active(true);
  engine.step();
  EXPECT_NE(std::find(journal().begin(), journal().end(), "r.trigger:bar"), journal().end());
}

}  // namespace
}  // namespace ps::test

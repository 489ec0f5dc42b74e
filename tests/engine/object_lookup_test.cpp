// Look-ups by tag and name keep their answers between frames; every change that alters an answer must
// show at once.
#include <gtest/gtest.h>

#include "engine/engine.h"

namespace ps::test {
namespace {

class ObjectLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.load_scene_text(R"({"objects":[
      {"name":"level","active":false,"children":[{"name":"marker","tag":"crown"}]},
      {"name":"other","tag":"Untagged"}]})",
                           "f");
  }
  std::string tagged(std::string_view tag) {
    ObjRef r = engine.find_with_tag(tag);
    return r ? r->name() : "-";
  }
  Engine engine;
};

TEST_F(ObjectLookup, TagAnswersFollowActivationRetagDestroyAndCreation) {
  GameObject& level = *engine.find("level");
  GameObject& other = *engine.find("other");
  EXPECT_EQ(tagged("crown"), "-");  // asked again and again while missing, as a marker's owner does
  EXPECT_EQ(tagged("crown"), "-");
  level.set_active(true);  // the parent wakes the child
  EXPECT_EQ(tagged("crown"), "marker");
  engine.find("marker")->set_tag("Untagged");
  EXPECT_EQ(tagged("crown"), "-");
  other.set_tag("crown");
  EXPECT_EQ(tagged("crown"), "other");
  engine.destroy(other);
  EXPECT_EQ(tagged("crown"), "-");
  engine.step();
  engine.create_object("late").set_tag("crown");
  EXPECT_EQ(tagged("crown"), "late");
}

TEST_F(ObjectLookup, NamesAndPathsFollowRenamesAndDestruction) {
  EXPECT_EQ(engine.find("level/marker"), engine.find("marker"));
  EXPECT_EQ(engine.find("other/marker"), nullptr);
  engine.find("marker")->set_name("flag");
  EXPECT_EQ(engine.find("marker"), nullptr);
  ASSERT_NE(engine.find("level/flag"), nullptr);
  GameObject& twin = engine.create_object("flag");
  EXPECT_EQ(engine.find_all("flag").size(), 2u);
  EXPECT_NE(engine.find("flag"), &twin);  // the first in scene order
  engine.destroy(*engine.find("level"));
  EXPECT_EQ(engine.find("flag"), &twin);
}

}  // namespace
}  // namespace ps::test

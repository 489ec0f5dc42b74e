#include <gtest/gtest.h>

#include "racers/crown.h"
#include "racers/oppocontrol.h"
#include "racers/playercontrol.h"
#include "tests/racers/racers_fixture.h"

namespace ps::test {
namespace {

// Level index 3 races two opponents; the scene has no marker for a third.
class CrownHolder : public RacersTest {
 protected:
  void SetUp() override {
    gen::Json::Items extra;
    for (const char* tag : {"crownplayer", "oppoch1crown", "oppoch2crown"})
      extra.push_back(done(gen::Obj(tag).tag(tag).add(gen::comp("MeshRenderer", {{"shape", "crown"}}))));
    for (const char* pickup : {"pickup_a", "pickup_b"}) extra.push_back(done(gen::Obj(pickup).tag("crown")));
    begin(3, 4, 2, std::move(extra));
  }
  std::vector<std::string> drawn() {
    engine.step();
    std::vector<std::string> out;
    for (const char* m : {"crownplayer", "oppoch1crown", "oppoch2crown"})
      if (comp<MeshRenderer>(m).enabled()) out.push_back(m);
    return out;
  }
  using V = std::vector<std::string>;
};

TEST_F(CrownHolder, NoMarkerBeforeThePickup) {
  EXPECT_EQ(drawn(), V{});
  EXPECT_EQ(faults(), 0u) << "the missing third marker is looked for quietly";
}

TEST_F(CrownHolder, PlayersPickupDrawsOnlyThePlayersMarkerAndIsTakenOnce) {
  touch(obj("runner_0"), obj("pickup_a"));
  EXPECT_EQ(drawn(), V{"crownplayer"});
  touch(obj("lvl_3/oppoch1"), obj("pickup_a"));
  EXPECT_EQ(drawn(), V{"crownplayer"});
  EXPECT_FALSE(logged("OPO01"));
}

TEST_F(CrownHolder, CrownPassesBetweenRunners) {
  touch(obj("lvl_3/oppoch2"), obj("pickup_a"));
  EXPECT_TRUE(logged("OPO02"));
  EXPECT_EQ(obj("pickup_a").tag(), "Untagged");
  EXPECT_EQ(drawn(), V{"oppoch2crown"});
  touch(obj("runner_0"), obj("pickup_b"));
  EXPECT_EQ(drawn(), V{"crownplayer"});
  EXPECT_FALSE(oppocontrol::isOPP2);
}

TEST_F(CrownHolder, ReloadedRaceStartsWithNoMarkerDrawn) {
  touch(obj("lvl_3/oppoch1"), obj("pickup_a"));
  EXPECT_EQ(drawn(), V{"oppoch1crown"});
  SetUp();
  EXPECT_EQ(drawn(), V{});
}

TEST(CrownBehaviour, RaisesItsOwnFlagsAndMarksTheFirstLevel) {
  for (int level : {0, 1}) {
    register_racers_types(types());
    reset_class_wide_fields();
    Engine engine;
    MenuStatics::CurrentLevel = level;
    engine.load_scene_text(R"({"objects":[{"name":"c","components":[{"type":"crown"}]}]})", "f");
    engine.step();
    EXPECT_TRUE(crown::isPlayer);
    EXPECT_TRUE(crown::isOp1);
    EXPECT_FALSE(playercontrol::isPlayer) << "the racers' flags are not its own";
    EXPECT_EQ(engine.log().recent().size(), level == 0 ? 2u : 1u);
  }
}

}  // namespace
}  // namespace ps::test

/*
 * Plays pickups of a crown in a started race and checks who is shown as its holder. A touch on a
 * pickup changes class-wide flags in the runners' control classes, and from these come both the
 * markers' MeshRenderers and the place of the HUD's crown. The two reading helpers step the engine
 * before they look, so a test can touch and then ask at once. A pickup serves one runner, so
 * passing the crown on takes the second pickup, and further rounds need a reloaded scene.
 */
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
    // Two pickups, because the first is spent once taken and a second runner needs another to take
    // the crown over.
    for (const char* pickup : {"pickup_a", "pickup_b"})
      extra.push_back(done(gen::Obj(pickup)
                               .tag("crown")
                               .add(gen::comp("MeshRenderer", {{"shape", "crown"}}))
                               .add(gen::comp("PickupLook"))));
    gen::Obj h = hud();
    extra.push_back(done(h));
    // Level 3 of 4 laid out, with two opponents, so runners 0 to 2 exist and index 3 stays free
    // for the case of a holder outside the race.
    begin(3, 4, 2, std::move(extra));
  }
  // Four progress markers a bar's width apart, the last one's runner not in this level, and the crown.
  static gen::Obj hud() {
    gen::Obj h("hud");
    gen::Json markers = gen::Json::array();
    for (int i = 0; i < 4; ++i) {
      gen::Obj m("m" + std::to_string(i));
      // The x offset encodes the index (0, 100, 200, 300), which lets hud_crown_under read the
      // holder back from a position.
      m.add(gen::comp("UiRect", {{"anchor", Vec3{0.5f, 1, 0}}, {"offset", Vec3{100.0f * i, -50, 0}}}));
      if (i == 3) m.active(false);
      h.child(std::move(m));
      markers.push("hud/m" + std::to_string(i));
    }
    gen::Obj icon("crown_holder");
    icon.add(gen::comp("UiRect"));
    h.child(std::move(icon));
    h.add(gen::comp("CrownHud", {{"crown", "hud/crown_holder"}, {"markers", markers}}));
    return h;
  }
  // The marker the HUD's crown sits under, -1 when it is hidden.
  int hud_crown_under() {
    engine.step();
    GameObject& icon = obj("hud/crown_holder");
    if (!icon.active_self()) return -1;
    // Adding a half before the cast rounds to the nearest index: an x of 200 gives 2.5 and so 2.
    // This holds only for offsets that are not negative.
    return static_cast<int>(icon.get_component<UiRect>()->offset.x / 100 + 0.5f);
  }
  // Names come back in the fixed order of the list, not in the order of pickup, and a second
  // marker left on would make the comparison with a single name fail.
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
  // The rival touches the pickup the player has already taken; the absent OPO01 line shows that
  // its pickup branch did not run at all.
  touch(obj("lvl_3/oppoch1"), obj("pickup_a"));
  EXPECT_EQ(drawn(), V{"crownplayer"});
  EXPECT_FALSE(logged("OPO01"));
}

TEST_F(CrownHolder, ATakenPickupIsNoLongerDrawn) {
  engine.step();
  touch(obj("lvl_3/oppoch1"), obj("pickup_a"));
  engine.step();
  EXPECT_FALSE(comp<MeshRenderer>("pickup_a").enabled());
  EXPECT_TRUE(comp<MeshRenderer>("pickup_b").enabled()) << "the one still on the road stays";
}

TEST_F(CrownHolder, CrownPassesBetweenRunners) {
  touch(obj("lvl_3/oppoch2"), obj("pickup_a"));
  EXPECT_TRUE(logged("OPO02"));
  // Losing the "crown" tag is what marks a pickup as spent for later contacts.
  EXPECT_EQ(obj("pickup_a").tag(), "Untagged");
  EXPECT_EQ(drawn(), V{"oppoch2crown"});
  touch(obj("runner_0"), obj("pickup_b"));
  EXPECT_EQ(drawn(), V{"crownplayer"});
  EXPECT_FALSE(oppocontrol::isOPP2);
}

// Whoever takes a crown holds it alone: every runner's pickup takes it from every other runner.
TEST_F(CrownHolder, EachPickupTakesTheCrownFromWhoeverHeldIt) {
  struct Runner {
    const char* object;
    const char* marker;
  };
  const Runner runners[] = {
      {"runner_0", "crownplayer"}, {"lvl_3/oppoch1", "oppoch1crown"}, {"lvl_3/oppoch2", "oppoch2crown"}};
  for (int first = 0; first < 3; ++first)
    for (int second = 0; second < 3; ++second) {
      if (first == second) continue;
      SCOPED_TRACE(std::string(runners[first].object) + " then " + runners[second].object);
      // Runs again for each of the six ordered pairs, because the pair before has used up both
      // pickups.
      SetUp();
      touch(obj(runners[first].object), obj("pickup_a"));
      EXPECT_EQ(drawn(), V{runners[first].marker});
      touch(obj(runners[second].object), obj("pickup_b"));
      EXPECT_EQ(drawn(), V{runners[second].marker});
      // The runners are listed in the order of the HUD's markers, so the index of the second
      // runner is also the marker expected.
      EXPECT_EQ(hud_crown_under(), second);
      // Later frames keep it so: nothing raises a marker again behind the holder's back.
      EXPECT_EQ(drawn(), V{runners[second].marker});
    }
}

TEST_F(CrownHolder, ReloadedRaceStartsWithNoMarkerDrawn) {
  touch(obj("lvl_3/oppoch1"), obj("pickup_a"));
  EXPECT_EQ(drawn(), V{"oppoch1crown"});
  // The holder flags are static and outlive the scene's objects, so a reload that left them set
  // would draw oppoch1crown again.
  SetUp();
  EXPECT_EQ(drawn(), V{});
}

TEST(CrownBehaviour, RaisesItsOwnFlagsAndMarksTheFirstLevel) {
  for (int level : {0, 1}) {
    register_racers_types(types());
    // This test has no fixture, so flags left by earlier tests must be cleared here, or the check
    // on playercontrol::isPlayer would depend on test order.
    reset_class_wide_fields();
    Engine engine;
    MenuStatics::CurrentLevel = level;
    engine.load_scene_text(R"({"objects":[{"name":"c","components":[{"type":"crown"}]}]})", "f");
    engine.step();
    EXPECT_TRUE(crown::isPlayer);
    EXPECT_TRUE(crown::isOp1);
    EXPECT_FALSE(playercontrol::isPlayer) << "the racers' flags are not its own";
    // Level 0 writes one log line more than level 1.
    EXPECT_EQ(engine.log().recent().size(), level == 0 ? 2u : 1u);
  }
}

// The HUD's crown follows the holder's progress marker, and hides while nobody holds it or the holder's
// marker is not in the race.
TEST_F(CrownHolder, TheHudCrownSitsUnderTheHoldersMarker) {
  EXPECT_EQ(hud_crown_under(), -1);
  touch(obj("lvl_3/oppoch2"), obj("pickup_a"));
  EXPECT_EQ(hud_crown_under(), 2);
  touch(obj("runner_0"), obj("pickup_b"));
  EXPECT_EQ(hud_crown_under(), 0);
  // Sets the flags by hand, since no third opponent exists to touch a pickup; isOPP3 points at
  // marker 3, which is inactive, so the crown hides.
  playercontrol::isPlayer = false;
  oppocontrol::isOPP3 = true;
  EXPECT_EQ(hud_crown_under(), -1);
  EXPECT_EQ(faults(), 0u);
}

}  // namespace
}  // namespace ps::test

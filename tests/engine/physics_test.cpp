/*
 * Checks which contacts the physics step reports, and what happens when too many colliders overlap
 * at once. Probe components write what they receive to a journal shared by the whole process, so
 * tests clear it before the part they measure. A test moves or toggles objects, steps the engine
 * and compares the journal or the log's error count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/builtins.h"
#include "engine/engine.h"
#include "engine/physics_world.h"
#include "tests/support/probe.h"

namespace ps::test {
namespace {

class Contacts : public ::testing::Test {
 protected:
  void SetUp() override {
    // The Probe type must be registered before the scene text that names it is loaded.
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
    // One step lets the scene start up; clearing afterwards leaves only entries the test itself
    // causes.
    engine.step();
    journal().clear();
  }
  void move(const char* name, Vec3 p) { engine.find(name)->transform().set_position(p); }
  Engine engine;
};

TEST_F(Contacts, TriggerEnterReachesBothSidesOncePerTouch) {
  // The box reaches from x = 0.3 to 1.3 and the capsule to 0.5, so they overlap by 0.2. At x = 5
  // they are far apart.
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
  // Neither of these colliders is a trigger, so the entries say collision, whereas the runner's
  // trigger gives trigger entries.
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
  // Waking the object may add other probe entries, so the test searches for this one instead of
  // comparing the whole journal.
  EXPECT_NE(std::find(journal().begin(), journal().end(), "r.trigger:bar"), journal().end());
}

// Objects c0..c{n-1}, each with a trigger at the origin: every pair of them overlaps.
std::string crowd_scene(std::size_t n) {
  std::string objects;
  for (std::size_t i = 0; i < n; ++i)
    objects += std::string(i ? ",\n" : "\n") + R"({"name":"c)" + std::to_string(i) +
               R"(","components":[{"type":"Probe"},{"type":"Collider","trigger":true}]})";
  return "{\"objects\":[" + objects + "]}";
}

std::size_t trigger_entries() {
  // Probes may log other things too, so only trigger entries are counted.
  return static_cast<std::size_t>(std::count_if(journal().begin(), journal().end(), [](const std::string& j) {
    return j.find(".trigger:") != std::string::npos;
  }));
}

// 181 triggers overlap in 16290 pairs, 182 in 16471: past the limit each frame's contacts are dropped with
// one fault while it lasts, not one a frame; the contacts come once the crowd thins below it, and a crowd
// that grows again is a fault again.
TEST(ContactLimit, PairsBeyondTheLimitAreAFaultNotUnboundedWork) {
  types().add<Probe>();
  struct Case {
    std::size_t colliders;
    bool over;
  } cases[] = {{181, false}, {182, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.colliders) + " colliders");
    const std::size_t pairs = c.colliders * (c.colliders - 1) / 2;
    // Ties the two crowd sizes to the constant: if the limit changes, this fails first.
    ASSERT_EQ(pairs > kMaxOverlappingPairs, c.over);
    journal().clear();
    Engine engine;
    engine.load_scene_text(crowd_scene(c.colliders), "crowd.json");
    engine.step();
    // Each pair is logged by both sides, so 181 colliders give 2 * 16290 = 32580 entries.
    EXPECT_EQ(trigger_entries(), c.over ? 0 : 2 * pairs);
    EXPECT_EQ(engine.log().error_count(), c.over ? 1u : 0u);
    if (!c.over) continue;
    EXPECT_NE(
        engine.log().recent().back().text.find("fault in the physics step: more than 16384 collider pairs "
                                               "overlap in one frame (182 live colliders)"),
        std::string::npos)
        << engine.log().recent().back().text;
    for (int frame = 0; frame < 3; ++frame) engine.step();
    EXPECT_EQ(trigger_entries(), 0u);
    EXPECT_EQ(engine.log().error_count(), 1u);
    Collider& c0 = *engine.find("c0")->get_component<Collider>();
    // Disabling one of the 182 leaves 181, whose pairs fit. All of them arrive in this step as new
    // contacts, 181 * 180 entries.
    c0.set_enabled(false);
    engine.step();
    EXPECT_EQ(trigger_entries(), 181u * 180u);
    EXPECT_EQ(engine.log().error_count(), 1u);
    c0.set_enabled(true);
    engine.step();
    EXPECT_EQ(engine.log().error_count(), 2u);
  }
}

}  // namespace
}  // namespace ps::test

/*
 * Follows Probe components through load, enable, start, update, disable and destruction by reading
 * the journal they write to. Each test loads scene text into its own Engine and then steps it.
 * Loading, enabling and disabling show up during the call that causes them, while start, updates
 * and final removal wait for a step. The last test checks that a fault in one handler leaves other
 * components running.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "tests/support/probe.h"

namespace ps::test {
namespace {

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    types().add<Probe>();
    // The journal lives outside the engine, so entries from an earlier test would otherwise
    // remain.
    journal().clear();
  }
  Engine engine;
};

TEST_F(Lifecycle, SceneObjectsLoadThenStartBeforeFirstUpdate) {
  engine.load_scene_text(R"({"objects":[
    {"name":"a","components":[{"type":"Probe","label":"a"},{"type":"Probe","label":"a2"}]},
    {"name":"b","components":[{"type":"Probe","label":"b"}]}]})",
                         "fixture");
  // Each component is loaded and enabled before the next one is touched, in scene order, with no
  // step needed.
  EXPECT_EQ(journal(),
            (std::vector<std::string>{"a.load", "a.enable", "a2.load", "a2.enable", "b.load", "b.enable"}));
  journal().clear();
  engine.find("a")->get_component<Probe>()->log_updates = true;
  engine.step();
  // All starts come before the first update. a2 and b start but log no updates because log_updates
  // was set only on the first Probe of a.
  EXPECT_EQ(journal(), (std::vector<std::string>{"a.start", "a2.start", "b.start", "a.update", "a.late"}));
}

TEST_F(Lifecycle, DisabledComponentLoadsButStartsOnlyWhenFirstEnabled) {
  engine.load_scene_text(R"({"objects":[{"name":"a","components":[{"type":"Probe","enabled":false}]}]})",
                         "f");
  EXPECT_EQ(journal(), (std::vector<std::string>{"p.load"}));
  run_for(engine, 0.5);
  // Half a second of steps adds nothing: a disabled component is neither started nor enabled by
  // time passing.
  EXPECT_EQ(journal().size(), 1u);
  auto* p = engine.find("a")->get_component<Probe>();
  p->set_enabled(true);
  engine.step();
  p->set_enabled(false);
  p->set_enabled(true);
  engine.step();
  // The second enable has no p.start after it, so start happens once in a component's life.
  EXPECT_EQ(journal(), (std::vector<std::string>{"p.load", "p.enable", "p.start", "p.disable", "p.enable"}));
}

TEST_F(Lifecycle, InactiveObjectLoadsWhenActivatedLater) {
  engine.load_scene_text(R"({"objects":[{"name":"parent","active":false,"children":[
     {"name":"child","components":[{"type":"Probe","label":"c"}]}]}]})",
                         "f");
  engine.step();
  EXPECT_TRUE(journal().empty());
  GameObject* child = engine.find("parent/child");
  // The child's own flag stays true; it is inactive only because its parent is.
  EXPECT_TRUE(child->active_self());
  EXPECT_FALSE(child->active_in_hierarchy());
  engine.find("parent")->set_active(true);
  EXPECT_EQ(journal(), (std::vector<std::string>{"c.load", "c.enable"}));
  engine.step();
  engine.find("parent")->set_active(false);
  // Deactivating the parent disables the child's component at once, without another step.
  EXPECT_EQ(journal(), (std::vector<std::string>{"c.load", "c.enable", "c.start", "c.disable"}));
}

TEST_F(Lifecycle, FindWithTagSeesOnlyActiveObjectsInSceneOrder) {
  engine.load_scene_text(R"({"objects":[
    {"name":"hidden","tag":"oppoch1","active":false},
    {"name":"first","tag":"oppoch1"},
    {"name":"second","tag":"oppoch1"}]})",
                         "f");
  EXPECT_EQ(engine.find_with_tag("oppoch1")->name(), "first");
  engine.find("first")->set_active(false);
  EXPECT_EQ(engine.find_with_tag("oppoch1")->name(), "second");
  EXPECT_FALSE(engine.find_with_tag("nobody"));
}

TEST_F(Lifecycle, DestroyIsDeferredButHandlesReadGoneAtOnce) {
  engine.load_scene_text(R"({"objects":[{"name":"a","components":[{"type":"Probe"}]}]})", "f");
  ObjRef ref(engine.find("a"));
  engine.destroy(*engine.find("a"));
  // The object is still held by the engine until the next step, yet the reference already tests
  // false and get() throws.
  EXPECT_FALSE(ref);
  EXPECT_THROW(ref.get(), MissingReference);
  // The disable handler runs inside destroy, not at the later removal.
  EXPECT_EQ(journal().back(), "p.disable");
  engine.step();
  EXPECT_EQ(engine.objects().size(), 0u);
}

TEST_F(Lifecycle, FaultIsContainedToItsHandler) {
  engine.load_scene_text(R"({"objects":[
    {"name":"a","components":[{"type":"Probe","label":"a"}]},
    {"name":"b","components":[{"type":"Probe","label":"b"}]}]})",
                         "f");
  auto* a = engine.find("a")->get_component<Probe>();
  auto* b = engine.find("b")->get_component<Probe>();
  // Both calls fall due at 0.1, and the faulty one is scheduled first, so b's ping shows that the
  // fault did not stop the calls after it.
  a->invoke("boom", 0.1);
  b->invoke("ping", 0.1);
  run_for(engine, 0.2);
  ASSERT_EQ(engine.log().error_count(), 1u);
  EXPECT_EQ(engine.log().recent().back().text, "fault in Probe.boom on 'a': object reference is empty");
  // Only the seven characters of "b.ping@" are compared, because what follows the @ is not pinned
  // here.
  EXPECT_EQ(journal().back().substr(0, 7), "b.ping@");
  b->log_updates = true;
  engine.step();
  EXPECT_EQ(journal().back(), "b.late");
}

}  // namespace
}  // namespace ps::test

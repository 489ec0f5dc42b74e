/*
 * Tests that drive an Engine with JSON scenes and check which objects come out of a load, or the
 * exact SceneError text when a load is refused. Valid scenes go in either as files registered
 * under a name or as text loaded directly; bad ones go through a helper that turns the exception
 * into a string to compare. The table-driven cases reuse the same fixture, so they also get a
 * fresh engine each. Expected messages carry file and line, so the newlines inside the JSON
 * strings are part of what is tested.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/effects.h"
#include "engine/engine.h"
#include "engine/physics_world.h"
#include "engine/scene_loader.h"
#include "tests/support/case_names.h"
#include "tests/support/probe.h"

namespace ps::test {
namespace {

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    // Probe has to be registered before a scene names it, or the load would fail as an unknown
    // component type. This runs before each test, so the same type is added repeatedly in one
    // process.
    types().add<Probe>();
    journal().clear();
    // The process id keeps test processes running at the same time from writing into, or deleting,
    // each other's directory.
    dir = std::filesystem::temp_directory_path() / ("ps_scene_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void add_scene(const std::string& name, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the scene is registered. The order of add_scene calls sets the scene indexes, counted
    // from 0.
    std::ofstream(dir / (name + ".json")) << text;
    engine.scenes().add(name, dir / (name + ".json"));
  }
  // Returns the message of the SceneError, or an empty string when the load succeeds, in which
  // case the scene stays loaded in the engine. Other exception types pass through and fail the
  // test.
  std::string load_error(const std::string& text) {
    try {
      engine.load_scene_text(text, "bad.json");
    } catch (const SceneError& e) {
      return e.what();
    }
    return "";
  }
  Engine engine;
  std::filesystem::path dir;
};

TEST_F(Scenes, LoadTakesEffectAtEndOfFrameAndKeepsOnlySurvivors) {
  add_scene("One",
            R"({"objects":[{"name":"keeper","survive":true,"components":[{"type":"Probe","label":"k"}]},
                                   {"name":"old","children":[{"name":"kid"}]}]})");
  add_scene("Two", R"({"objects":[{"name":"new","components":[{"type":"Probe","label":"n"}]}]})");
  engine.load_scene_now(0);
  engine.find("old")->get_component<Probe>();
  engine.step();
  // This only requests the change: "old" can still be found until the next step() finishes.
  // load_scene_now above, by contrast, loads without waiting for a step.
  engine.load_scene("Two");
  EXPECT_NE(engine.find("old"), nullptr);  // not yet
  engine.step();
  EXPECT_EQ(engine.find("old"), nullptr);
  // A child goes with its parent, while "keeper" stays because its JSON sets "survive".
  EXPECT_EQ(engine.find("old/kid"), nullptr);
  EXPECT_NE(engine.find("keeper"), nullptr);
  EXPECT_NE(engine.find("new"), nullptr);
  EXPECT_EQ(engine.scene_name(), "Two");
  EXPECT_EQ(engine.scene_index(), 1);
}

// Object "a" refers to "lvl/b", which appears later in the file, so references can only be
// resolved once the later objects are known.
TEST_F(Scenes, ReferencesResolveByPathAcrossTheFile) {
  engine.load_scene_text(R"({"objects":[
    {"name":"a","components":[{"type":"Probe","target":"lvl/b","targets":["lvl","lvl/b",null],"amount":3}]},
    {"name":"lvl","children":[{"name":"b","tag":"oppoch1","position":[1,2,3]}]}]})",
                         "f");
  auto* p = engine.find("a")->get_component<Probe>();
  EXPECT_EQ(p->target->path(), "lvl/b");
  // An ASSERT, since the indexing below would be out of bounds on a shorter list. The null entry
  // keeps its place as an empty reference, giving 3 entries and not 2.
  ASSERT_EQ(p->targets.size(), 3u);
  EXPECT_EQ(p->targets[0]->name(), "lvl");
  EXPECT_FALSE(p->targets[2]);
  EXPECT_EQ(p->amount, 3);
  EXPECT_EQ(engine.find("lvl/b")->transform().position(), (Vec3{1, 2, 3}));
}

struct BadScene {
  const char* text;
  const char* error;
};

std::string_view case_label(const BadScene& c) {
  return without_location(c.error);
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadScene. Printing through std::string escapes the newlines and keeps a failing scene on one
// line.
void PrintTo(const BadScene& c, std::ostream* os) {
  *os << testing::PrintToString(std::string(c.text));
}

// Scenes already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BadScenes : public Scenes, public ::testing::WithParamInterface<BadScene> {};

TEST_P(BadScenes, NameFileLineAndWhatIsWrong) {
  EXPECT_EQ(load_error(GetParam().text), GetParam().error);
  EXPECT_TRUE(engine.objects().empty()) << "no half-built scene may remain";
}

// Each "\n" in a text moves the expected line: two of them precede "Nope", hence bad.json:3. Strip
// points are counted from 1 in messages. [0,0,0] to [0,3,0] changes only the height, so point 2
// covers no ground, and 1e39 is beyond the largest 32-bit float, about 3.4e38. Two objects named
// "a" are reported at the reference from "b", which cannot choose between them.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadScenes,
    ::testing::Values(
        BadScene{"{\"objects\":[\n{\"name\":\"a\",\n\"components\":[{\"type\":\"Nope\"}]}]}",
                 "bad.json:3: object 'a': unknown component type 'Nope'"},
        BadScene{"{\"objects\":[{\"name\":\"a\",\"components\":[\n{\"type\":\"Probe\",\n\"colour\":1}]}]}",
                 "bad.json:3: object 'a', Probe: 'Probe' has no field 'colour'"},
        BadScene{
            "{\"objects\":[{\"name\":\"a\",\"components\":[{\"type\":\"Probe\",\"target\":\"ghost\"}]}]}",
            "bad.json:1: object 'a', Probe.target: no object 'ghost' in this scene"},
        BadScene{"{\"objects\":[{\"name\":\"a\"},{\"name\":\"a\"},{\"name\":\"b\",\"components\":[{\"type\":"
                 "\"Probe\","
                 "\"target\":\"a\"}]}]}",
                 "bad.json:1: object 'b', Probe.target: object path 'a' is ambiguous (2 objects)"},
        BadScene{"{\"objects\":[{\"name\":\"a\",\"components\":[{\"type\":\"Probe\",\"amount\":1.5}]}]}",
                 "bad.json:1: object 'a', Probe.amount: expected a whole number"},
        BadScene{"{\"objects\":[{\"name\":\"a\",\"colour\":3}]}",
                 "bad.json:1: object 'a': unknown object key 'colour'"},
        BadScene{"{\"objects\":[{\"tag\":\"x\"}]}", "bad.json:1: every object needs a \"name\""},
        BadScene{"{\"objects\":[{\"name\":\"lvl/a\"}]}", "bad.json:1: an object name may not contain '/'"},
        BadScene{"{\"objects\":[{\"name\":\"a\",\"children\":[\n{\"name\":\"b/c\"}]}]}",
                 "bad.json:2: an object name may not contain '/'"},
        BadScene{"{\"objects\":[],\n\"object\":[]}", "bad.json:2: unknown scene key 'object'"},
        BadScene{
            "{\"objects\":[{\"name\":\"a\",\"components\":[\n{\"type\":\"Button\",\n\"pressed\":true}]}]}",
            "bad.json:3: object 'a', Button: field 'pressed' of 'Button' is set by the game, not the scene"},
        BadScene{
            "{\"objects\":[{\"name\":\"a\",\"components\":[\n{\"type\":\"MeshRenderer\",\"shape\":\"blob\"}]}"
            "]}",
            "bad.json:2: object 'a', MeshRenderer.shape: unknown mesh shape 'blob' (one of cube, sphere, "
            "capsule, cylinder, plane, figure, crown, cone, star)"},
        BadScene{"{\"objects\":[{\"name\":\"a\",\"components\":[{\"type\":\"StripRenderer\",\n\"points\":[[0,"
                 "0,0]]}]}]}",
                 "bad.json:2: object 'a', StripRenderer.points: a strip needs 2 to 1000 points, found 1"},
        BadScene{
            "{\"objects\":[{\"name\":\"a\",\"components\":[{\"type\":\"StripRenderer\",\"points\":[\n[0,0,"
            "0],\n[0,3,0]]}]}]}",
            "bad.json:3: object 'a', StripRenderer.points: point 2 goes nowhere across the ground from the "
            "one before"},
        BadScene{
            "{\"objects\":[{\"name\":\"a\",\"components\":[{\"type\":\"StripRenderer\",\"points\":[\n[0,0,"
            "0],\n[1e39,0,0]]}]}]}",
            "bad.json:3: object 'a', StripRenderer.points: point 2 is out of range"},
        BadScene{
            "{\"objects\":[{\"name\":\"a\",\"components\":[{\"type\":\"StripRenderer\",\n\"width\":-2}]}]}",
            "bad.json:2: object 'a', StripRenderer.width: expected a width above 0, found -2"},
        BadScene{
            "{\"objects\":[{\"name\":\"a\",\"components\":[\n{\"type\":\"ParticleEffect\",\"effect\":"
            "\"Sparkle\"}]}]}",
            "bad.json:2: object 'a', ParticleEffect.effect: unknown particle effect 'Sparkle' (one of burst, "
            "confetti, sparkle, dust)"}),
    CaseNames{});

// File and line once, as a settings file's error says them, and the column.
TEST_F(Scenes, SyntaxErrorNamesFileAndLine) {
  EXPECT_EQ(load_error("{\"objects\":[\n{\"name\":\"a\"\n\"tag\":1}]}"),
            "bad.json:3: expected ',' or '}' after an object member, found '\"' at column 1");
}

// A scene file that cannot be read says why: missing, not a plain file, or past the largest scene.
TEST_F(Scenes, AFileThatCannotBeReadSaysWhy) {
  const std::filesystem::path huge = dir / "huge.json";
  std::ofstream(huge) << "{";
  // Growing the file to one byte past the limit avoids writing out that much data.
  std::filesystem::resize_file(huge, kMaxSceneBytes + 1);
  // The pairs must all have one type for the list to deduce, so "/dev/zero" is wrapped in an
  // explicit path. That device never reaches an end, so it has to be refused by its kind and not
  // by reading it.
  for (const auto& [file, reason] : {std::pair{dir / "missing.json", "No such file or directory"},
                                     std::pair{std::filesystem::path("/dev/zero"), "not a regular file"},
                                     std::pair{huge, "larger than 64 MB"}}) {
    try {
      parse_scene_file(file);
      ADD_FAILURE() << file;
    } catch (const SceneError& e) {
      // The line is 0 because the failure comes before any line of the file is read.
      EXPECT_EQ(std::string(e.what()), file.string() + ":0: cannot open the scene file (" + reason + ")");
    }
  }
}

TEST_F(Scenes, SettingReferencesComeFromTheSettingsLookup) {
  // Must be in place before the loads below, which look up each {"setting": key} here. An empty
  // optional means the key is not set, which is an error and not an empty value.
  engine.scenes().settings = [](std::string_view k) -> std::optional<std::string> {
    if (k == "ads.app_id") return "app-123";
    if (k == "on") return "true";
    if (k == "odd") return "maybe";
    return std::nullopt;
  };
  // A switch may come from a setting too, when that reads true or false.
  engine.load_scene_text(
      R"({"objects":[{"name":"s","components":[{"type":"AudioSource","loop":{"setting":"on"}}]}]})", "f");
  EXPECT_TRUE(engine.find("s")->get_component<AudioSource>()->loop);
  // Searches for part of the message, so the file and object prefix is not pinned here.
  EXPECT_NE(
      load_error(
          R"({"objects":[{"name":"s","components":[{"type":"AudioSource","loop":{"setting":"odd"}}]}]})")
          .find("setting 'odd' is \"maybe\", not true or false"),
      std::string::npos);
  engine.load_scene_text(
      R"({"objects":[{"name":"a","components":[{"type":"Probe","label":{"setting":"ads.app_id"}}]}]})", "f");
  EXPECT_EQ(engine.find("a")->get_component<Probe>()->label, "app-123");
  EXPECT_NE(
      load_error(R"({"objects":[{"name":"a","components":[{"type":"Probe","label":{"setting":"nope"}}]}]})")
          .find("setting 'nope' is not set"),
      std::string::npos);
}

// Colliders cost work every frame: a scene with more than the limit is refused at the one over it.
TEST_F(Scenes, MoreCollidersThanTheLimitIsRefusedNamingFileAndLine) {
  auto scene = [](std::size_t n) {
    std::string objects;
    for (std::size_t i = 0; i < n; ++i)
      objects += ",\n{\"name\":\"c" + std::to_string(i) + "\",\"components\":[{\"type\":\"Collider\"}]}";
    return "{\"objects\":[{\"name\":\"first\"}" + objects + "]}";
  };
  EXPECT_EQ(load_error(scene(kMaxSceneColliders + 1)),
            "bad.json:" + std::to_string(kMaxSceneColliders + 2) + ": object 'c" +
                std::to_string(kMaxSceneColliders) + "': more than 8192 colliders in one scene");
  EXPECT_TRUE(engine.objects().empty());
  // Exactly the limit still loads, which pins the boundary from the other side.
  EXPECT_EQ(load_error(scene(kMaxSceneColliders)), "");
}

}  // namespace
}  // namespace ps::test

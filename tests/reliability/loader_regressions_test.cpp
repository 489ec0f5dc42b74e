// Inputs the fuzzers found that broke a loader, each now refused with its clear error.
#include <gtest/gtest.h>

#include <string>

#include "app/replay/recording.h"
#include "app/runtime/fnv1a.h"
#include "app/script/script.h"
#include "engine/json.h"
#include "engine/settings.h"

namespace ps {
namespace {

// A member repeated in an object that follows a nested object: the place of each name was taken from the
// wrong slot, so the error named wrong lines or read outside the text.
TEST(LoaderRegressions, RepeatedMemberAfterANestedObjectNamesItsOwnLines) {
  const std::string text = "{\n\"a\": {\"b\": 1},\n\"c\": 1,\n\"c\": 2}";
  try {
    json::parse(text);
    FAIL() << "accepted a repeated member";
  } catch (const json::ParseError& e) {
    EXPECT_EQ(e.line, 4) << e.what();
    EXPECT_NE(std::string(e.what()).find("first at line 3"), std::string::npos) << e.what();
  }
  try {
    json::parse("{\n\"a\": {\n\"x\": 1,\n\"x\": 2}}");
    FAIL() << "accepted a repeated member";
  } catch (const json::ParseError& e) {
    EXPECT_EQ(e.line, 4) << e.what();
    EXPECT_NE(std::string(e.what()).find("first at line 3"), std::string::npos) << e.what();
  }
  EXPECT_THROW(Settings::from_text("{\"ads\": {\"a\": \"1\"},\n\"x\": 1,\n\"x\": 2}", "settings.json"),
               SettingsError);
}

TEST(LoaderRegressions, EndlessNotChainIsAScriptError) {
  std::string line = "expect ";
  for (int i = 0; i < 200000; ++i) line += "not ";
  line += "scene Race\n";
  try {
    parse_script(line, "t.script");
    FAIL() << "accepted the chain";
  } catch (const ScriptError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("t.script:1:", 0), 0u) << e.what();
  }
  EXPECT_NO_THROW(parse_script("expect not not scene Race\n", "t.script"));
}

// Whole numbers too large for their type were cast before they were checked.
TEST(LoaderRegressions, NumbersOutOfRangeInARecordingAreRefused) {
  const std::string good = write_recording({});
  const std::string magic = good.substr(0, good.find('\n') - fnv1a_hex("").size());
  const std::string body = good.substr(good.find('\n') + 1);
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"\"seed\":1", "\"seed\":1e30"},
                                 {"\"start_prefs\":{}", "\"start_prefs\":{\"k\":1e300}"},
                                 {"\"start_prefs\":{}", "\"start_prefs\":{\"k\":-3000000000}"},
                                 {"\"frame\":0", "\"frame\":-1e19"}}) {
    std::string changed = body;
    ASSERT_NE(changed.find(from), std::string::npos) << from;
    changed.replace(changed.find(from), from.size(), to);
    EXPECT_THROW(read_recording(magic + fnv1a_hex(changed) + "\n" + changed, "r.replay"), ReplayError) << to;
  }
  EXPECT_NO_THROW(read_recording(good, "r.replay"));
}

}  // namespace
}  // namespace ps

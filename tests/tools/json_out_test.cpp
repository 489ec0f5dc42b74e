/*
 * Checks the JSON writer from both sides: exact text for single values, and a long document read
 * back through the engine's own parser.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/json.h"
#include "tools/scene_gen/json_out.h"

namespace ps::gen {
namespace {

TEST(JsonOut, NumbersKeepThreeDecimalsAndTextIsEscaped) {
  const std::pair<Json, const char*> cases[] = {
      {Json(1.23456), "1.235"}, {Json(-0.0001), "0"}, {Json(120.0), "120"},
      {Json(-2.5f), "-2.5"},    {Json(7), "7"},       {Json("a\"b\\c\n"), R"("a\"b\\c\u000a")"},
      {Json(true), "true"},     {Json(), "null"},     {Json(Vec3{1, 0.5f, -3}), "[1,0.5,-3]"},
  };
  // A dump ends with a line break, even for a single value.
  for (const auto& [value, text] : cases) EXPECT_EQ(value.dump(), std::string(text) + "\n");
}

// Whatever the layout, the engine's reader gets back the same tree, members in the order they were added.
TEST(JsonOut, LongValuesWrapAndStillReadBack) {
  Json doc = Json::object({{"name", "x"}});
  Json& list = doc.set("items", Json::array());
  for (int i = 0; i < 60; ++i) list.push("item_" + std::to_string(i));
  Json& nested = doc.set("nested", Json::array());
  for (int i = 0; i < 8; ++i)
    nested.push(
        Json::object({{"type", "Thing"}, {"at", Vec3{float(i), 0, 0}}, {"label", std::string(30, 'q')}}));
  std::string text = doc.dump();
  // This proves that wrapping took place, so the reads below do exercise a document of several
  // lines.
  EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 5);
  json::Value back = json::parse(text);
  ASSERT_EQ(back.find("items")->items().size(), 60u);
  EXPECT_EQ(back.find("items")->items()[59].as_string(), "item_59");
  // The last object was built with i = 7, which is the first number of its position.
  EXPECT_EQ(back.find("nested")->items()[7].find("at")->items()[0].as_number(), 7);
  EXPECT_EQ(back.members().front().first, "name");
}

}  // namespace
}  // namespace ps::gen

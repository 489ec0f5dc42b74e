/*
 * Parses settings text into flat dotted keys and checks the values, their kinds, their source
 * lines and the exact SettingsError messages. Most tests go through Settings::from_text, where the
 * second argument is just the name used in messages; the fixture at the end writes real files for
 * Settings::load. Values are held as text, and number() converts them when asked.
 */
#include "engine/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/case_names.h"

namespace ps {
namespace {

constexpr const char* kSample = R"({
  "ads": {
    "primary": {
      "app_id": "app-123",
      "fill": 0.5
    },
    "secondary.game_id": "g-9"
  },
  "store": {"page": "https://example.com/app"},
  "push": {"enabled": true, "retries": 3}
})";

TEST(Settings, NestedObjectsFlattenToDottedKeys) {
  const Settings s = Settings::from_text(kSample, "settings.json");
  // Keys come back sorted and not in file order: "store" precedes "push" in the sample but ends up
  // last.
  EXPECT_EQ(s.keys(),
            (std::vector<std::string>{"ads.primary.app_id", "ads.primary.fill", "ads.secondary.game_id",
                                      "push.enabled", "push.retries", "store.page"}));
  EXPECT_EQ(s.require("ads.primary.app_id"), "app-123");
  EXPECT_EQ(s.get("ads.primary.fill"), "0.5");
  EXPECT_EQ(s.get("push.enabled"), "true");
  EXPECT_EQ(s.get("push.retries"), "3");
  EXPECT_EQ(s.kind("push.enabled"), Settings::Kind::Bool);
  EXPECT_EQ(s.kind("push.retries"), Settings::Kind::Number);
  EXPECT_EQ(s.kind("store.page"), Settings::Kind::String);
  // The fallback of 1 must not be used here, since the key is present.
  EXPECT_EQ(s.number("ads.primary.fill", 1), 0.5);
  EXPECT_EQ(s.where("ads.primary.fill"), "settings.json:5");
  // An object contributes its name as a prefix and is not a setting itself, so neither has() nor
  // get() finds it.
  EXPECT_FALSE(s.has("ads.primary"));
  EXPECT_EQ(s.get("ads"), std::nullopt);
}

struct BadSettings {
  const char* text;
  const char* error;
};

std::string_view case_label(const BadSettings& c) {
  return test::without_location(c.error);
}
// Prints the text quoted and with newlines escaped, where the default would show little more than
// pointers.
void PrintTo(const BadSettings& c, std::ostream* os) {
  *os << testing::PrintToString(std::string(c.text));
}

class BadSettingsTest : public testing::TestWithParam<BadSettings> {};

TEST_P(BadSettingsTest, NamesFileAndLine) {
  try {
    Settings::from_text(GetParam().text, "content/settings.json");
    // Reached when the bad text is accepted without an exception; without it such a row would pass
    // unnoticed.
    FAIL() << "accepted: " << GetParam().text;
  } catch (const SettingsError& e) {
    // Compares characters; EXPECT_EQ on two const char* would compare addresses.
    EXPECT_STREQ(e.what(), GetParam().error);
  }
}

// Two kinds of repeat are told apart. A name repeated within one object is a syntax error with a
// column, while "a.b" and a "b" nested in "a" clash only once flattened, and that message points
// back to the line of the first. An empty part is refused whether it comes from nesting ("a.") or
// from the name itself ("a..b").
INSTANTIATE_TEST_SUITE_P(
    Table, BadSettingsTest,
    testing::Values(
        BadSettings{
            "{\n  \"a\": 1\n  \"b\": 2\n}",
            "content/settings.json:3: expected ',' or '}' after an object member, found '\"' at column 3"},
        BadSettings{"", "content/settings.json:1: expected a value, found end of input at column 1"},
        BadSettings{"\n[1]", "content/settings.json:2: settings must be a JSON object, found array"},
        BadSettings{"{\"ads\": {\n  \"units\": [\"a\", \"b\"]\n}}",
                    "content/settings.json:2: setting \"ads.units\" is array; settings are strings, numbers "
                    "or bools"},
        BadSettings{"{\n\"a\": null}",
                    "content/settings.json:2: setting \"a\" is null; settings are strings, numbers or bools"},
        BadSettings{"{\"a.b\": 1,\n\"a\": {\n\"b\": 2}}",
                    "content/settings.json:3: setting \"a.b\" already set at line 1"},
        BadSettings{"{\"a\": {\"\": 1}}", "content/settings.json:1: bad setting name \"a.\" (empty part)"},
        BadSettings{"{\"a..b\": 1}", "content/settings.json:1: bad setting name \"a..b\" (empty part)"},
        BadSettings{"{\"a\": 1,\n\"a\": 2}",
                    "content/settings.json:2: duplicate member name \"a\" (first at line 1) at column 1"}),
    test::CaseNames{});

TEST(Settings, RequireOfMissingKeyNamesFileAndKey) {
  const Settings s = Settings::from_text("{}", "content/settings.json");
  try {
    s.require("ads.primary.app_id");
    FAIL();
  } catch (const SettingsError& e) {
    // A missing key has no place in the text, so the message carries the file name without a line.
    EXPECT_STREQ(e.what(), "content/settings.json: missing setting \"ads.primary.app_id\"");
  }
}

// The fallback covers an absent key and nothing else. A value that is present but not numeric must
// raise an error, or a typing mistake in the file would silently turn into the default.
TEST(Settings, NumberFallsBackOnlyWhenAbsent) {
  Settings s = Settings::from_text("{\"label\": \"abc\",\n\"quoted\": \"2.5\", \"flag\": false}", "s.json");
  EXPECT_EQ(s.number("missing", 7), 7);
  // A quoted number is accepted, since the text reads as one.
  EXPECT_EQ(s.number("quoted", 7), 2.5);
  try {
    s.number("label", 7);
    FAIL();
  } catch (const SettingsError& e) {
    EXPECT_STREQ(e.what(), "s.json:1: setting \"label\" is not a number: \"abc\"");
  }
  EXPECT_THROW(s.number("flag", 7), SettingsError);
  // "nan" is a spelling that common number parsers accept, so it has to be refused on purpose.
  s.set("label", "nan");
  EXPECT_THROW(s.number("label", 7), SettingsError);
}

TEST(Settings, SetOverridesAndAddsKeys) {
  Settings s = Settings::from_text(R"({"ads": {"fill": 1}})", "s.json");
  s.set("ads.fill", "0.25");
  s.set("extra", "x");
  EXPECT_EQ(s.number("ads.fill", 1), 0.25);
  // An overridden value no longer comes from a line of the file, so the line number gives way to a
  // note.
  EXPECT_EQ(s.where("ads.fill"), "s.json (set at run time)");
  EXPECT_EQ(s.require("extra"), "x");
  // Overwriting "ads.fill" adds no second entry; the two keys are that one and "extra".
  EXPECT_EQ(s.keys().size(), 2u);
}

class SettingsFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the path, so tests in this fixture do not share a
    // directory.
    dir_ = std::filesystem::path(testing::TempDir()) /
           ("settings_test_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path write(const std::string& text) {
    const auto path = dir_ / "settings.json";
    // Binary mode keeps newlines as written. A second call truncates and replaces the same file,
    // and the stream closes at the end of the statement, before anyone reads the path.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::filesystem::path dir_;
};

TEST_F(SettingsFileTest, LoadsFileAndNamesItInErrors) {
  const auto path = write(kSample);
  EXPECT_EQ(Settings::load(path).require("store.page"), "https://example.com/app");
  write("{\n\"a\": [1]\n}");
  try {
    Settings::load(path);
    FAIL();
  } catch (const SettingsError& e) {
    // rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
    // message is left open.
    EXPECT_EQ(std::string(e.what()).rfind(path.string() + ":2: setting \"a\" is array", 0), 0u) << e.what();
  }
}

TEST_F(SettingsFileTest, MissingFileIsAClearError) {
  const auto path = dir_ / "absent.json";
  try {
    Settings::load(path);
    FAIL();
  } catch (const SettingsError& e) {
    EXPECT_EQ(std::string(e.what()),
              path.string() + ": cannot open settings file: No such file or directory");
  }
  // On Linux opening a directory for reading can succeed and fail only at the first read, so a
  // check of the open alone would let this through.
  EXPECT_THROW(Settings::load(dir_), SettingsError);  // a directory
}

}  // namespace
}  // namespace ps

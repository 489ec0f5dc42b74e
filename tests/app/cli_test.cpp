/*
 * Tests the command line at two levels: parse_cli, which turns arguments into CliOptions or throws
 * a UsageError, and run_cli, which answers a run it cannot start with exit code 2 and a message on
 * stderr. The error table compares whole messages, so rewording one means changing it here too.
 * The test of the '=' form walks cli_options() itself, so a new option is covered without being
 * listed, as long as its kind of value has a sample.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "app/cli.h"
#include "app/cli_table.h"
#include "app/run.h"
#include "tests/support/case_names.h"

namespace ps {
namespace {

TEST(Cli, ReadsEveryOption) {
  CliOptions o = parse_cli({"--headless", "--data-dir", "d", "--seed", "7", "--content", "c", "--script", "-",
                            "--json", "--record", "r", "--race", "12", "--autoplay"});
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(*o.data_dir, "d");
  EXPECT_EQ(*o.seed, 7u);
  EXPECT_EQ(*o.content_dir, "c");
  EXPECT_EQ(*o.script, "-");
  EXPECT_TRUE(o.json);
  EXPECT_EQ(*o.record, "r");
  EXPECT_EQ(*o.race, 12);
  EXPECT_TRUE(o.autoplay);
  // These need command lines of their own: "all" and a level are two values of the same option,
  // and --screenshot-after is refused beside --headless.
  EXPECT_TRUE(parse_cli({"--headless", "--race", "all"}).race_all);
  EXPECT_EQ(parse_cli({"--headless", "--race", "all", "--rounds", "10"}).rounds, 10);
  CliOptions w = parse_cli({"--screenshot-after", "2.5", "shot.png"});
  // 2.5 has an exact binary form, so comparing the doubles for equality is sound here.
  EXPECT_EQ(*w.screenshot_after, 2.5);
  EXPECT_EQ(w.screenshot_file, "shot.png");
}

// Shared by the error table and the run_cli test below, so both expect the same wording.
constexpr const char* kHeadlessNeeds =
    "--headless needs something to play: --script FILE, --replay FILE, --race all, or --race N with "
    "--autoplay";

struct BadArgs {
  std::vector<std::string> args;
  const char* error;
};

// GoogleTest finds this by argument-dependent lookup when it prints a case, so it must stay in the
// namespace of BadArgs.
void PrintTo(const BadArgs& c, std::ostream* os) {
  for (const auto& a : c.args) *os << a << ' ';
}

class CliErrors : public testing::TestWithParam<BadArgs> {};

TEST_P(CliErrors, SayWhatIsWrong) {
  try {
    parse_cli(GetParam().args);
    // Reached only when parse_cli accepts the arguments. An exception of another type passes the
    // handler below and fails the test as well.
    FAIL();
  } catch (const UsageError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().error);
  }
}

// The levels 51 and -1 sit just outside 0..50, and -1 must be read as a value, not as an option.
// "inf", "nan" and "1e400", which is too large for a double, must be refused like a word.
// "--seed=2" is read correctly, so that case gets as far as the check for something to play.
INSTANTIATE_TEST_SUITE_P(
    Table, CliErrors,
    testing::Values(
        BadArgs{{"--fast"}, "unknown argument \"--fast\""}, BadArgs{{"--seed"}, "--seed needs a number"},
        BadArgs{{"--seed", "x1"}, "--seed needs a whole number, found \"x1\""},
        BadArgs{{"--race", "51"}, "--race needs a level 0..50 or all, found 51"},
        BadArgs{{"--race", "-1"}, "--race needs a level 0..50 or all, found -1"},
        BadArgs{{"--screenshot-after", "2"}, "--screenshot-after needs a file after the seconds"},
        BadArgs{{"--screenshot-after", "soon", "f.png"},
                "--screenshot-after needs seconds >= 0, found \"soon\""},
        BadArgs{{"--screenshot-after", "inf", "f.png"},
                "--screenshot-after needs seconds >= 0, found \"inf\""},
        BadArgs{{"--screenshot-after", "nan", "f.png"},
                "--screenshot-after needs seconds >= 0, found \"nan\""},
        BadArgs{{"--screenshot-after", "1e400", "f.png"},
                "--screenshot-after needs seconds >= 0, found \"1e400\""},
        BadArgs{{"--headless", "--screenshot-after", "1", "f.png"},
                "--screenshot-after needs the window; drop --headless"},
        BadArgs{{"--race", "all"}, "--race all runs headless only; add --headless"},
        BadArgs{{"--race", "3", "--rounds", "2"}, "--rounds goes with --race all"},
        BadArgs{{"--headless", "--race", "all", "--rounds", "0"}, "--rounds needs 1..10000, found 0"},
        BadArgs{{"--headless"}, kHeadlessNeeds}, BadArgs{{"--headless", "--race", "3"}, kHeadlessNeeds},
        BadArgs{{"--headless", "--autoplay", "--seed=2"}, kHeadlessNeeds},
        BadArgs{{"--headless=yes"}, "--headless takes no value, found \"yes\""},
        BadArgs{{"--seed="}, "--seed needs a whole number, found \"\""},
        BadArgs{{"--fast=1"}, "unknown argument \"--fast\""},
        BadArgs{{"--replay", "r", "--script", "s"},
                "--replay takes the seed, level and input from the file; drop --script, --race, --seed, "
                "--record and --autoplay"}),
    test::CaseNames{});

// Every option of the table that takes a value reads it after '=' as after a space (beside what some
// options need with them: --rounds goes with --race all).
TEST(Cli, EveryOptionTakesItsValueAfterAnEqualsSign) {
  // One valid value for each kind that takes one; a kind missing here makes sample.at throw, which
  // fails the test. The '=' inside "a=b.png" must stay part of the file name.
  const std::map<OptionValue, std::vector<std::string>> sample{
      {OptionValue::number, {"5"}},        {OptionValue::file, {"f.script"}},
      {OptionValue::folder, {"some dir"}}, {OptionValue::level, {"7"}},
      {OptionValue::size, {"640x480"}},    {OptionValue::seconds_and_file, {"1.5", "a=b.png"}}};
  // Arguments to put before the option, tried in this order until the spaced form is accepted.
  const std::vector<std::vector<std::string>> company{{}, {"--headless", "--race", "all"}};
  for (const CliOption& option : cli_options()) {
    if (option.kind == OptionValue::none) continue;
    const std::vector<std::string>& values = sample.at(option.kind);
    bool read = false;
    for (const std::vector<std::string>& with : company) {
      std::vector<std::string> spaced = with, joined = with;
      spaced.push_back(option.name);
      spaced.insert(spaced.end(), values.begin(), values.end());
      // Only the first value is joined: "--screenshot-after=1.5" is still followed by "a=b.png" as
      // an argument of its own.
      joined.push_back(option.name + "=" + values[0]);
      joined.insert(joined.end(), values.begin() + 1, values.end());
      CliOptions expected;
      try {
        expected = parse_cli(spaced);
      } catch (const UsageError&) {
        // Refused in this company, so the next one is tried; if none is accepted, read stays false
        // and the last check fails.
        continue;
      }
      EXPECT_TRUE(parse_cli(joined) == expected) << option.name;
      // Without this, an option ignored in both forms would pass, since the two results would
      // still be equal. It also means that a sample value must differ from the option's default.
      EXPECT_FALSE(parse_cli(with) == expected) << option.name << " was not read";
      read = true;
      break;
    }
    EXPECT_TRUE(read) << option.name << " " << values[0] << " was refused";
  }
}

TEST(Cli, HeadlessAloneStopsAtOnceSayingWhatItNeeds) {
  testing::internal::CaptureStderr();
  const std::filesystem::path saves = std::filesystem::path(testing::TempDir()) / "headless_alone_saves";
  // Clears what an earlier run may have left, so that a folder found at the end can only come from
  // this run.
  std::filesystem::remove_all(saves);
  const int code = run_cli({"--headless", "--data-dir", saves.string()});
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 2);
  EXPECT_NE(err.find(kHeadlessNeeds), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(saves)) << "a run that cannot play touched the saves";
}

TEST(Cli, WithoutADisplayAWindowRunStopsAtOnceNamingHeadlessAndDisplay) {
  const char* saved = std::getenv("DISPLAY");
  // Copied because the pointer from getenv may no longer be valid once the environment changes.
  std::string display = saved ? saved : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  testing::internal::CaptureStderr();
  int code = run_cli({"--content", "/nonexistent"});
  std::string err = testing::internal::GetCapturedStderr();
  // Put back only if it was set before, so that an unset DISPLAY does not turn into an empty one
  // for later tests.
  if (saved) setenv("DISPLAY", display.c_str(), 1);
  EXPECT_EQ(code, 2);
  EXPECT_NE(err.find("DISPLAY"), std::string::npos) << err;
  EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

}  // namespace
}  // namespace ps

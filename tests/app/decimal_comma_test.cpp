// Under a process locale that writes a decimal comma, every number the runner reads or writes still uses a
// point: scripts, the command line, conditions, the console, the JSON journal and recordings.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <sstream>

#include "app/cli.h"
#include "app/replay/recording.h"
#include "app/run.h"
#include "app/runtime/journal_json.h"
#include "engine/json.h"
#include "tests/app/fixture_run.h"

namespace ps {
namespace {

// The locale belongs to the whole process, so TearDown puts "C" back for later tests. googletest
// calls it even when SetUp skips or fails.
class DecimalComma : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
      GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed (scripts/install-deps generates it)";
    // Proves that the comma is really in force; without it these tests could pass and show
    // nothing.
    char buf[8];
    std::snprintf(buf, sizeof buf, "%.1f", 1.5);
    ASSERT_STREQ(buf, "1,5") << "the locale does not write a decimal comma";
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(DecimalComma, ScriptsAndTheCommandLineReadAPoint) {
  // A reader that followed the locale would stop at the point and take 1.5 as 1.
  EXPECT_EQ(parse_script("wait 1.5", "t.script").commands[0].seconds, 1.5);
  EXPECT_EQ(*parse_cli({"--screenshot-after", "2.5", "f.png"}).screenshot_after, 2.5);
  // The second command is meant to time out: its message prints the limit, so 0.25 is both read
  // and written.
  auto r = test::run_script(
      "expect anim counter kaka >= 2.9995\nuntil field counter Probe amount = 5 within 0.25");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.message.find("did not hold within 0.25 s"), std::string::npos) << r.message;
}

TEST_F(DecimalComma, TheJournalTheConsoleAndRecordingsWriteAPoint) {
  EXPECT_EQ(journal_json({"log", 3, 0.05, 1.25, {}}),
            "{\"kind\":\"log\",\"frame\":3,\"game_time\":0.050000,\"real_time\":1.250000}");
  EXPECT_EQ(log_line_text({LogLevel::Error, 2.5, "x"}), "[2.500] error: x");
  Recording rec;
  InputEvent ads;
  ads.kind = InputEvent::Kind::AdSetting;
  ads.target = "primary";
  ads.setting = "fill";
  ads.number = 0.125;
  // 0.125 is an exact binary fraction, so the round trip can be compared for equality.
  rec.inputs.emplace_back(1, ads);
  EXPECT_EQ(read_recording(write_recording(rec), "t.replay").inputs.at(0).second.number, 0.125);
}

TEST_F(DecimalComma, JsonLinesOfARunParse) {
  test::TempDir dir;
  auto script = dir.write("t.script", "press play\nwait 0.1\n");
  // run_cli is called directly here, so the probe type that run_script would add has to be
  // registered first.
  types().add<test::Probe>();
  testing::internal::CaptureStdout();
  int code = run_cli(
      {"--headless", "--content", test::fixture_dir().string(), "--script", script.string(), "--json"});
  std::istringstream out(testing::internal::GetCapturedStdout());
  ASSERT_EQ(code, 0);
  int lines = 0;
  // Each line must be valid JSON by itself; a time written as 0,050000 would not parse.
  for (std::string line; std::getline(out, line); ++lines) EXPECT_NO_THROW(json::parse(line)) << line;
  // Without any output the loop above would pass unnoticed.
  EXPECT_GT(lines, 0);
}

}  // namespace
}  // namespace ps

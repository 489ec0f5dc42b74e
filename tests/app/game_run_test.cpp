/*
 * Calls the program's command line entry point headless on race 0 with JSON output and captures
 * what it writes to stdout. The output is split into lines, and each must parse as a JSON object
 * with a kind. The kinds are gathered in a set and compared with the expected ones after the last
 * line has been read.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "app/run.h"
#include "engine/json.h"
#include "tests/app/fixture_run.h"

namespace ps {
namespace {

std::string content() {
  return std::string(PS_SOURCE_DIR) + "/content";
}

// One race of the real content, bot driven, as JSON lines.
TEST(GameRun, JsonHasOneObjectPerLineForLogsEventsScenesAndAdActions) {
  test::TempDir data;
  testing::internal::CaptureStdout();
  int code = run_cli({"--headless", "--content", content(), "--data-dir", data.path().string(), "--race", "0",
                      "--autoplay", "--json"});
  std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(code, 0);
  std::set<std::string> kinds;
  std::istringstream lines(out);
  std::string line;
  double last_real = 0;
  while (std::getline(lines, line)) {
    json::Value v = json::parse(line);
    kinds.insert(v.find("kind")->as_string());
    // Race and race_summary lines leave the loop body early, so the frame and time checks below do
    // not apply to them.
    if (v.find("kind")->as_string() == "race") {
      EXPECT_EQ(v.find("level")->as_number(), 0);
      continue;
    }
    if (v.find("kind")->as_string() == "race_summary") continue;
    ASSERT_NE(v.find("frame"), nullptr) << line;
    ASSERT_NE(v.find("game_time"), nullptr) << line;
    double real = v.find("real_time")->as_number();
    // Lines may share one time; a step backwards fails.
    EXPECT_GE(real, last_real) << line;
    last_real = real;
  }
  for (const char* k : {"log", "event", "scene", "ad", "race", "race_summary"})
    EXPECT_TRUE(kinds.count(k)) << k;
}

}  // namespace
}  // namespace ps

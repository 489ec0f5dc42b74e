/*
 * Records one short scripted run per test, then replays that file as it is, altered, or against
 * other content. The exit code tells three outcomes apart: 0 when the replay reaches the recorded
 * end, 1 when it runs but ends differently, and 2 when it is refused.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/replay/recording.h"
#include "app/run.h"
#include "app/runtime/fnv1a.h"
#include "engine/file_text.h"
#include "tests/app/fixture_run.h"

namespace ps {
namespace {

using test::TempDir;

constexpr const char* kScript =
    "setpref TotalCash 100\n"
    "press play\n"
    "key down right\n"
    "wait 0.2\n"
    "key up right\n"
    "ads primary fill 0\n"
    "press play\n";

// Probe must be a known component type before the fixture content loads; a test can come through
// here several times.
int run(std::vector<std::string> args) {
  types().add<test::Probe>();
  return run_cli(args);
}

class Replay : public testing::Test {
 protected:
  // A fatal failure here skips the test body. The run leaves TotalCash at 100 in saves.
  void SetUp() override {
    script_ = dir_.write("run.script", kScript);
    recording_ = dir_.path() / "run.replay";
    ASSERT_EQ(run({"--headless", "--content", content_, "--data-dir", (dir_.path() / "saves").string(),
                   "--script", script_.string(), "--record", recording_.string()}),
              0);
  }
  // Names no data directory, so nothing saved by SetUp reaches the replay. Each call replaces
  // err_.
  int replay(const std::filesystem::path& file, const std::string& content) {
    testing::internal::CaptureStderr();
    int code = run({"--headless", "--content", content, "--replay", file.string()});
    err_ = testing::internal::GetCapturedStderr();
    return code;
  }

  TempDir dir_;
  std::string content_ = test::fixture_dir().string();
  std::filesystem::path script_, recording_;
  std::string err_;
};

TEST_F(Replay, RecordsEveryInputAndTheStartState) {
  Recording r = read_recording(read_whole_file(recording_).text, "run.replay");
  EXPECT_EQ(r.seed, 1u);
  EXPECT_TRUE(r.start_prefs.empty());
  // Seven script lines give eight inputs: both presses count twice, as down and up, and the wait
  // leaves no input.
  ASSERT_EQ(r.inputs.size(), 8u);  // setpref, down, up, key down, key up, ads, down, up
  EXPECT_EQ(r.inputs[0].second.kind, InputEvent::Kind::SetPref);
  EXPECT_EQ(r.inputs[1].second.target, "menupanel/play");
  EXPECT_EQ(r.inputs[2].first, r.inputs[1].first + 1);
  EXPECT_EQ(r.end_prefs, (SavedValues{{"TotalCash", 100}}));
  EXPECT_GT(r.journal_lines, 0u);
}

TEST_F(Replay, FromAFreshDirectoryReachesTheSameEnd) {
  EXPECT_EQ(replay(recording_, content_), 0) << err_;
  EXPECT_NE(err_.find("replay matches the recording"), std::string::npos) << err_;
}

TEST_F(Replay, StartsFromTheSavedValuesTheRecordingStartedWith) {
  auto saves = (dir_.path() / "saves").string();
  auto script = dir_.write("second.script", "expect pref TotalCash = 100\nsetpref TotalCash 150\n");
  auto second = dir_.path() / "second.replay";
  ASSERT_EQ(run({"--headless", "--content", content_, "--data-dir", saves, "--script", script.string(),
                 "--record", second.string()}),
            0);
  // SetUp's run left 100 in the shared directory and this script ends on 150, so 100 shows the
  // values were taken before the first line ran.
  EXPECT_EQ(read_recording(read_whole_file(second).text, "second.replay").start_prefs,
            (SavedValues{{"TotalCash", 100}}));
  EXPECT_EQ(replay(second, content_), 0) << err_;
}

TEST_F(Replay, ADifferentEndIsReportedAsDivergence) {
  Recording r = read_recording(read_whole_file(recording_).text, "run.replay");
  r.end_prefs = {{"TotalCash", 600}};
  // write_recording computes the checksum anew, so the file is accepted and the difference shows
  // only at the end: code 1, not 2.
  auto edited = dir_.write("edited.replay", write_recording(r));
  EXPECT_EQ(replay(edited, content_), 1);
  EXPECT_NE(err_.find("replay diverged: saved values differ: recorded TotalCash=600; replayed TotalCash=100"),
            std::string::npos)
      << err_;
}

TEST_F(Replay, ADamagedFileIsRefused) {
  std::string text = read_whole_file(recording_).text;
  std::string flipped = text;
  // The digit is the eighth character of the searched text, hence offset 7.
  flipped[flipped.find("\"seed\":1") + 7] = '2';
  std::string cut = text.substr(0, text.size() / 2);
  for (const auto& [bad, error] : std::vector<std::pair<std::string, std::string>>{
           {flipped, "damaged recording: its contents do not match their checksum"},
           {cut, "damaged recording: its contents do not match their checksum"},
           {"hello\n", "not a pathsprint recording"}}) {
    auto f = dir_.write("bad.replay", bad);
    EXPECT_EQ(replay(f, content_), 2);
    EXPECT_NE(err_.find(error), std::string::npos) << err_;
  }
}

TEST_F(Replay, AResealedButMalformedBodyIsRefused) {
  std::string body = "{\"program\":\"x\"}\n";
  // The checksum covers the body alone and is correct here, so the refusal must come from reading
  // the fields.
  auto f = dir_.write("bad.replay", "pathsprint-replay 1 " + fnv1a_hex(body) + "\n" + body);
  EXPECT_EQ(replay(f, content_), 2);
  EXPECT_NE(err_.find("damaged recording: \"content\" is missing"), std::string::npos) << err_;
}

// An end frame of 2^53 would replay for ever: a recording holds a day of frames at most.
TEST_F(Replay, ARunLongerThanARecordingHoldsIsRefused) {
  Recording r = read_recording(read_whole_file(recording_).text, "run.replay");
  // The limit is 24 hours at 60 frames a second, 86400 * 60 = 5184000, so the first value is one
  // too many.
  for (std::uint64_t end : {kMaxRecordedFrames + 1, std::uint64_t{1} << 53}) {
    r.end_frame = end;
    auto f = dir_.write("long.replay", write_recording(r));
    EXPECT_EQ(replay(f, content_), 2) << end;
    EXPECT_NE(err_.find("expected a whole number from 0 to 5184000, found " + std::to_string(end)),
              std::string::npos)
        << err_;
  }
}

TEST_F(Replay, OtherContentIsRefused) {
  auto other = dir_.path() / "content";
  std::filesystem::copy(content_, other);
  // The temporary stream closes at the end of this statement, so the changed file is written
  // before the replay reads it.
  std::ofstream(other / "settings.json") << "{\"title\": \"changed\"}\n";
  EXPECT_EQ(replay(recording_, other.string()), 2);
  EXPECT_NE(err_.find("recorded on content version"), std::string::npos) << err_;
  EXPECT_NE(err_.find("it cannot be replayed here"), std::string::npos) << err_;
}

TEST_F(Replay, NeedsAFreshDataDirectory) {
  // Calls run directly because replay() cannot pass a data directory; the recorded run has already
  // saved into this one.
  testing::internal::CaptureStderr();
  int code = run({"--headless", "--content", content_, "--data-dir", (dir_.path() / "saves").string(),
                  "--replay", recording_.string()});
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 2);
  EXPECT_NE(err.find("a replay needs a fresh data directory"), std::string::npos) << err;
}

}  // namespace
}  // namespace ps

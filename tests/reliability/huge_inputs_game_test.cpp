// Inputs far larger than their kind, or no plain file at all, through the binary: a clear refusal, exit 2,
// never an abort for memory.
#include <filesystem>

#include "app/replay/recording.h"
#include "app/script/script.h"
#include "engine/scene_loader.h"
#include "engine/settings.h"
#include "tests/reliability/game_process.h"
#include "tests/support/case_names.h"

namespace ps::test {
namespace {
namespace fs = std::filesystem;

struct HugeInput {
  const char* name;
  const char* option;    // the option that names the file, or "" for a content file
  const char* file;      // in the test's folder, in the content folder, or an absolute path
  std::uintmax_t bytes;  // sparse, one past the limit; 0: the file is used as it is
  const char* said;
};

void PrintTo(const HugeInput& c, std::ostream* os) {
  *os << c.name;
}

class HugeInputGame : public GameFolders, public testing::WithParamInterface<HugeInput> {};

TEST_P(HugeInputGame, IsRefusedWithExitTwoSayingWhy) {
  const HugeInput& c = GetParam();
  fs::path file = c.file;
  if (file.is_relative()) file = (*c.option ? content().parent_path() : content()) / c.file;
  if (c.bytes) {
    write_file(file, "{");
    fs::resize_file(file, c.bytes);
  }
  // A content file is read on the way to a race the bot plays (headless needs something to play).
  std::vector<std::string> args{"--race", "0", "--autoplay"};
  if (*c.option) args = {c.option, file.string()};
  const GameRun run = play(args, 120);
  EXPECT_EQ(run.exit_code, 2) << run.output;
  EXPECT_NE(run.output.find(file.string() + c.said), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HugeInputGame,
    testing::Values(HugeInput{"Script", "--script", "big.script", kMaxScriptBytes + 1,
                              ": cannot read the script (larger than 16 MB)"},
                    HugeInput{"ScriptFromADevice", "--script", "/dev/zero", 0,
                              ": cannot read the script (not a regular file)"},
                    HugeInput{"Recording", "--replay", "big.replay", kMaxRecordingBytes + 1,
                              ": cannot read the recording (larger than 128 MB)"},
                    HugeInput{"RecordingFromADevice", "--replay", "/dev/zero", 0,
                              ": cannot read the recording (not a regular file)"},
                    HugeInput{"Scene", "", "race.json", kMaxSceneBytes + 1,
                              ": cannot be read (larger than 64 MB)"},
                    HugeInput{"Settings", "", "settings.json", Settings::kMaxFileBytes + 1,
                              ": cannot read settings file: larger than 1 MB"}),
    CaseNames{});

}  // namespace
}  // namespace ps::test

// A FIFO or a device where the game expects one of its files: start-up neither hangs nor reads it, and
// says which file is wrong.
#include <sys/stat.h>

#include "tests/reliability/game_process.h"
#include "tests/support/case_names.h"

namespace ps::test {
namespace {

struct IrregularFile {
  const char* name;
  bool in_content;  // else in the data folder
  int exit_code;
  const char* said;  // "": nothing to say, the run only must not hang
};

void PrintTo(const IrregularFile& c, std::ostream* os) {
  *os << c.name;
}

class IrregularFileGame : public GameFolders, public testing::WithParamInterface<IrregularFile> {};

TEST_P(IrregularFileGame, IsRefusedWithItsNameInsteadOfHanging) {
  const IrregularFile& c = GetParam();
  const std::filesystem::path file = (c.in_content ? content() : data()) / c.name;
  std::filesystem::create_directories(data());
  std::filesystem::remove(file);
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  const auto script = content().parent_path() / "t.script";
  write_file(script, "until scene MainMenu within 10\n");
  const GameRun run = play({"--script", script.string()}, 120);
  EXPECT_EQ(run.exit_code, c.exit_code) << run.output;
  if (*c.said) {
    EXPECT_NE(run.output.find(file.string() + c.said), std::string::npos) << run.output;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, IrregularFileGame,
    testing::Values(IrregularFile{"settings.json", true, 2, " is not a regular file"},
                    IrregularFile{"race.json", true, 2, " is not a regular file"},
                    IrregularFile{"intro.clip", true, 0, " is not a regular file"},
                    IrregularFile{"prefs.db", false, 0,
                                  " is not a regular file; preferences are kept in memory only this session"},
                    IrregularFile{"pathsprint.log", false, 0, " is not a regular file"},
                    // A cache of the content's digest: made again beside it.
                    IrregularFile{"content.digest", false, 0, ""}),
    CaseNames{});

TEST_F(GameFolders, VersionNamesAContentFileThatIsNotARegularFile) {
  const auto settings = content() / "settings.json";
  std::filesystem::remove(settings);
  ASSERT_EQ(mkfifo(settings.c_str(), 0600), 0);
  // Calls run_game directly because play would add the headless and data folder arguments.
  // Unreadable content is reported, yet the exit code stays 0.
  const GameRun run = run_game({"--version", "--content", content().string()}, 60);
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_NE(run.output.find("content unreadable: " + settings.string() + " is not a regular file"),
            std::string::npos)
      << run.output;
}

}  // namespace
}  // namespace ps::test

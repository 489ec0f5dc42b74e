// The game binary's exit status for a script: 0 when every line ran and held, 1 when one did not hold or
// could not run, 2 for a script that cannot be run; each with the script line on standard error.
#include "tests/reliability/game_process.h"

namespace ps::test {
namespace {

struct ScriptCase {
  const char* script;
  int exit_code;
  const char* said;
};

void PrintTo(const ScriptCase& c, std::ostream* os) {
  *os << c.script;
}

class ScriptExit : public GameFolders, public testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptExit, SaysWhichLineAndWhy) {
  const ScriptCase& c = GetParam();
  const auto script = content().parent_path() / "t.script";
  write_file(script, c.script);
  const GameRun run = play({"--script", script.string()}, 120);
  EXPECT_EQ(run.exit_code, c.exit_code) << run.output;
  EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
}

constexpr const char* kQuit = "until scene MainMenu within 10\npress exit\nwait 0.1\npress yes\n";

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptExit,
    testing::Values(
        ScriptCase{kQuit, 0, ""},
        ScriptCase{"until scene MainMenu within 10\nexpect scene Race\n", 1,
                   "t.script:2: `expect scene Race`: failed; scene is MainMenu"},
        ScriptCase{"until scene Race within 0.5\n", 1,
                   "t.script:1: `until scene Race within 0.5`: did not hold"},
        ScriptCase{
            "until scene MainMenu within 10\npress exit\nwait 0.1\npress yes\nwait 1\nexpect scene Race\n", 1,
            "t.script:5: `wait 1`: the game quit with this line still to run"},
        ScriptCase{"wait 1\njump 3\n", 2, "t.script:2: unknown command \"jump\""},
        ScriptCase{"press nothing\n", 2, "t.script:1: `press nothing`: no object named 'nothing'"},
        ScriptCase{"setpref TotalCash 3000000000\n", 2,
                   "t.script:1: `setpref` takes a whole number from -2147483648 to 2147483647"},
        ScriptCase{"wait 1e300\n", 2, "t.script:1: `wait` needs seconds from 0 to 86400, found 1e300"},
        ScriptCase{"until scene Race within 1e300\n", 2,
                   "t.script:1: `within` needs seconds from 0 to 86400, found 1e300"}));

TEST_F(GameFolders, AScriptThatIsAFolderOrMissingCannotBeRun) {
  for (const auto& [script, said] : std::vector<std::pair<std::string, std::string>>{
           {content().string(), ": cannot read the script (Is a directory)"},
           {(content() / "none").string(), ": cannot read the script (No such file or directory)"}}) {
    const GameRun run = play({"--script", script}, 60);
    EXPECT_EQ(run.exit_code, 2) << run.output;
    EXPECT_NE(run.output.find(script + said), std::string::npos) << run.output;
  }
}

}  // namespace
}  // namespace ps::test

// The game binary's exit status for a script: 0 when every line ran and held, 1 when one did not hold or
// could not run, 2 for a script that cannot be run; each with the script line on standard error.
#include "tests/reliability/game_process.h"
#include "tests/support/case_names.h"

namespace ps::test {
namespace {

// One row of the table: the script's text, the exit status it must give, and text that has to
// appear somewhere in the game's output.
struct ScriptCase {
  const char* label;
  const char* script;
  int exit_code;
  const char* said;
};

std::string_view case_label(const ScriptCase& c) {
  return c.label;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScriptCase. Printing the script as a std::string escapes its newlines and keeps a failure on one
// line.
void PrintTo(const ScriptCase& c, std::ostream* os) {
  *os << c.label << ": " << testing::PrintToString(std::string(c.script));
}

// GameFolders is already a test fixture, as the TEST_F below shows, so only the parameter
// interface is added; TestWithParam would bring in a second testing::Test base.
class ScriptExit : public GameFolders, public testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptExit, SaysWhichLineAndWhy) {
  const ScriptCase& c = GetParam();
  // The script lies beside the content folder, not in it. Expected texts begin at the bare file
  // name, so the search matches whatever folder is printed before it.
  const auto script = content().parent_path() / "t.script";
  write_file(script, c.script);
  const GameRun run = play({"--script", script.string()}, 120);
  EXPECT_EQ(run.exit_code, c.exit_code) << run.output;
  EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
}

// The press has to come after the wait for the menu, since pressing an object that does not exist
// ends the run with 2.
constexpr const char* kQuit = "until scene MainMenu within 10\npress exit\nwait 0.1\npress yes\n";

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptExit,
    testing::Values(
        ScriptCase{"QuitFromTheMenu", kQuit, 0, ""},
        ScriptCase{"AnExpectThatFails", "until scene MainMenu within 10\nexpect scene Race\n", 1,
                   "t.script:2: `expect scene Race`: failed; scene is MainMenu"},
        ScriptCase{"AnUntilThatTimesOut", "until scene Race within 0.5\n", 1,
                   "t.script:1: `until scene Race within 0.5`: did not hold"},
        ScriptCase{
            "ALineLeftWhenTheGameQuits",
            "until scene MainMenu within 10\npress exit\nwait 0.1\npress yes\nwait 1\nexpect scene Race\n", 1,
            "t.script:5: `wait 1`: the game quit with this line still to run"},
        ScriptCase{"AnUnknownCommand", "wait 1\njump 3\n", 2, "t.script:2: unknown command \"jump\""},
        ScriptCase{"APressOfNoObject", "press nothing\n", 2,
                   "t.script:1: `press nothing`: no object named 'nothing'"},
        ScriptCase{"ASetprefPastTheIntRange", "setpref TotalCash 3000000000\n", 2,
                   "t.script:1: `setpref` takes a whole number from -2147483648 to 2147483647"},
        ScriptCase{"AWaitTooLong", "wait 1e300\n", 2,
                   "t.script:1: `wait` needs seconds from 0 to 86400, found 1e300"},
        ScriptCase{"AWithinTooLong", "until scene Race within 1e300\n", 2,
                   "t.script:1: `within` needs seconds from 0 to 86400, found 1e300"}),
    CaseNames{});

TEST_F(GameFolders, AScriptThatIsAFolderOrMissingCannotBeRun) {
  // No line is at fault here, so the message has the whole path and no line number. The words in
  // brackets are the system's own texts for EISDIR and ENOENT.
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

/*
 * Parses short scripts held in string literals and inspects the resulting commands, without
 * running them. Some tests cover accepted text: command kinds, arguments, conditions, comparisons
 * and limits. The others cover refused text, where parse_script throws a ScriptError whose message
 * begins with the script name and line. The table compares those messages whole, so rewording one
 * in the parser breaks its row, while the last test looks only for the start of the list of known
 * words.
 */
#include <gtest/gtest.h>

#include "app/script/script.h"
#include "tests/support/case_names.h"

namespace ps {
namespace {

TEST(ScriptParser, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
  Script s = parse_script(
      "# a comment\n"
      "wait 1.5\n"
      "\n"
      "press play   # trailing comment\n"
      "down hold\nup lvl_3/oppoch1\n"
      "key down right\nkey up left\n"
      "until scene Race within 5\n"
      "expect not text lvl_numbar = \"Level # 1\"\n"
      "ads primary fill 0\n"
      "setpref TotalCash 600\nsetpref GetReward \"true\"\n"
      "autoplay on\n"
      "screenshot shot.png\n"
      "closead\n",
      "t.script");
  using K = Command::Kind;
  // Kinds are collected in script order, so this one comparison also proves that the comment and
  // the blank line produced no command.
  std::vector<K> kinds;
  for (auto& c : s.commands) kinds.push_back(c.kind);
  EXPECT_EQ(kinds,
            (std::vector<K>{K::Wait, K::Press, K::Down, K::Up, K::KeyDown, K::KeyUp, K::Until, K::Expect,
                            K::Ads, K::SetPref, K::SetPref, K::Autoplay, K::Screenshot, K::CloseAd}));
  EXPECT_EQ(s.commands[0].line, 2);
  EXPECT_DOUBLE_EQ(s.commands[0].seconds, 1.5);
  // The arguments lose the trailing comment, but text keeps the line as written.
  EXPECT_EQ(s.commands[1].args, std::vector<std::string>{"play"});
  EXPECT_EQ(s.commands[1].text, "press play   # trailing comment");
  EXPECT_EQ(s.commands[3].args[0], "lvl_3/oppoch1");
  EXPECT_EQ(s.commands[4].kind, K::KeyDown);
  // The `within` limit is stored in the same field that holds the length of a wait.
  EXPECT_EQ(s.commands[6].seconds, 5);
  const Condition& c = *s.commands[7].condition;
  ASSERT_EQ(c.kind, Condition::Kind::Not);
  EXPECT_EQ(c.inner->kind, Condition::Kind::Text);
  // A # between quotes is part of the text and starts no comment.
  EXPECT_EQ(c.inner->value.text(), "Level # 1");
  EXPECT_EQ(c.source, "not text lvl_numbar = \"Level # 1\"");
  // The share itself is not among the arguments, which end with the setting's name.
  EXPECT_EQ(s.commands[8].args, (std::vector<std::string>{"primary", "fill"}));
  // Quotes decide the type: 600 is a number, while "true" is text.
  EXPECT_TRUE(s.commands[9].value.is_number());
  EXPECT_EQ(s.commands[10].value.text(), "true");
  EXPECT_TRUE(s.commands[11].on);
}

TEST(ScriptParser, UntilWaitsTenMinutesUnlessToldOtherwise) {
  Script s = parse_script("until active winpanel", "t.script");
  EXPECT_EQ(s.commands[0].seconds, kDefaultUntilSeconds);
}

TEST(ScriptParser, TakesTheLongestWaitAndTheIntLimits) {
  // Both ends are inclusive. The error table has values just outside, such as 86400.01 and
  // -2147483649.
  Script s = parse_script("wait 86400\nsetpref a 2147483647\nsetpref b -2147483648\n", "t.script");
  EXPECT_EQ(s.commands[0].seconds, 86400);
  EXPECT_EQ(s.commands[1].value.number(), 2147483647);
  EXPECT_EQ(s.commands[2].value.number(), -2147483648.0);
}

TEST(ScriptParser, ReadsEveryConditionWithItsComparison) {
  Script s = parse_script(
      "expect scene MainMenu\nexpect active a\nexpect inactive a\nexpect interactable a\n"
      "expect pref TotalCash >= 600\nexpect pref GetReward = \"true\"\nexpect nopref CheckPoint\n"
      "expect timescale < 0.5\nexpect log \"x\"\nexpect logcount \"x\" <= 2\nexpect event \"race_win_0\"\n"
      "expect eventcount \"race_win_0\" > 0\nexpect anim runner_0 kaka = 5\n"
      "expect field runner_0 PathInputDemo progress > 1\nexpect field a Button interactable = true\n"
      "expect shown banner\nexpect hidden interstitial\nexpect faults = 0\n"
      "expect queuedcount \"race_win_0\" >= 1\nexpect adrequest secondary under_age\n",
      "t.script");
  using C = Condition::Kind;
  // In script order, one entry per `expect` above; the size check below keeps the indexing in
  // range.
  std::vector<C> want{C::Scene, C::Active,     C::Inactive,  C::Interactable, C::Pref,
                      C::Pref,  C::NoPref,     C::TimeScale, C::Log,          C::LogCount,
                      C::Event, C::EventCount, C::Anim,      C::Field,        C::Field,
                      C::Shown, C::Hidden,     C::Faults,    C::QueuedCount,  C::AdRequest};
  ASSERT_EQ(s.commands.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(s.commands[i].condition->kind, want[i]) << i;
  EXPECT_EQ(s.commands[4].condition->compare, Compare::Ge);
  EXPECT_EQ(s.commands[7].condition->compare, Compare::Lt);
  EXPECT_EQ(s.commands[9].condition->compare, Compare::Le);
  // The object, component and field form the names; comparison and value are held apart from them.
  EXPECT_EQ(s.commands[13].condition->names,
            (std::vector<std::string>{"runner_0", "PathInputDemo", "progress"}));
  // A field may be compared with a bare word, which becomes text; `expect text` insists on quotes,
  // as the error table shows.
  EXPECT_EQ(s.commands[14].condition->value.text(), "true");
  EXPECT_EQ(s.commands[18].condition->names, (std::vector<std::string>{"race_win_0"}));
  EXPECT_EQ(s.commands[18].condition->compare, Compare::Ge);
  EXPECT_EQ(s.commands[19].condition->names, (std::vector<std::string>{"secondary", "under_age"}));
}

struct BadLine {
  const char* script;
  const char* error;
};

std::string_view case_label(const BadLine& c) {
  // The view owns nothing; it is good after the return because the messages are string literals.
  return test::without_location(c.error);
}
// GoogleTest finds this by argument-dependent lookup, so it stays in BadLine's namespace. Printing
// through std::string gives quotes and \n escapes, which keeps a multi-line script on one line.
void PrintTo(const BadLine& c, std::ostream* os) {
  *os << testing::PrintToString(std::string(c.script));
}

class ScriptParserErrors : public testing::TestWithParam<BadLine> {};

TEST_P(ScriptParserErrors, NameTheLineAndWhatWasFound) {
  // A script that parses reaches FAIL and so cannot pass unnoticed; an exception of another type
  // is not caught here and fails the test too.
  try {
    parse_script(GetParam().script, "t.script");
    FAIL() << "parsed: " << GetParam().script;
  } catch (const ScriptError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptParserErrors,
    testing::Values(
        BadLine{"wait", "t.script:1: `wait` needs seconds, found end of line"},
        BadLine{"\n# note\nwait abc", "t.script:3: `wait` needs seconds, found \"abc\""},
        BadLine{"wait -1", "t.script:1: `wait` needs seconds from 0 to 86400, found -1"},
        BadLine{"wait 1e300", "t.script:1: `wait` needs seconds from 0 to 86400, found 1e300"},
        BadLine{"wait 86400.01", "t.script:1: `wait` needs seconds from 0 to 86400, found 86400.01"},
        BadLine{"wait 1,5", "t.script:1: `wait` needs seconds, found \"1,5\""},
        BadLine{"until scene Race within 1e300",
                "t.script:1: `within` needs seconds from 0 to 86400, found 1e300"},
        BadLine{"wait 1 2", "t.script:1: unexpected \"2\" after the command"},
        BadLine{"press", "t.script:1: `press` needs a control name, found end of line"},
        BadLine{"key sideways right", "t.script:1: `key` needs down or up, found \"sideways\""},
        BadLine{"key down rigth", "t.script:1: `key` knows right and left, not \"rigth\""},
        BadLine{"until", "t.script:1: expected a condition, found end of line"},
        BadLine{"until scene Race within soon", "t.script:1: `within` needs seconds, found \"soon\""},
        BadLine{"expect text title \"x\"", "t.script:1: expected =, found \"x\""},
        BadLine{"expect text title = x", "t.script:1: expected the text in double quotes, found \"x\""},
        BadLine{"expect pref k < \"a\"", "t.script:1: a text value only compares with ="},
        BadLine{"expect pref k ~ 1", "t.script:1: expected =, <, >, <= or >=, found \"~\""},
        BadLine{"expect log \"open", "t.script:1: a quoted text is not closed, found end of line"},
        BadLine{"expect anim runner kaka = fast", "t.script:1: expected a number, found \"fast\""},
        BadLine{"setpref k 1.5",
                "t.script:1: `setpref` takes a whole number from -2147483648 to 2147483647 or a \"quoted\" "
                "text, found 1.5"},
        BadLine{"setpref TotalCash 3000000000",
                "t.script:1: `setpref` takes a whole number from -2147483648 to 2147483647 or a \"quoted\" "
                "text, found 3000000000"},
        BadLine{"setpref k -2147483649",
                "t.script:1: `setpref` takes a whole number from -2147483648 to 2147483647 or a \"quoted\" "
                "text, found -2147483649"},
        BadLine{"expect faults", "t.script:1: expected =, <, >, <= or >=, found end of line"},
        BadLine{"autoplay maybe", "t.script:1: `autoplay` needs on or off, found \"maybe\""},
        BadLine{"screenshot a.png dimmed",
                "t.script:1: `screenshot FILE` takes only `curtain` after it, found \"dimmed\""},
        BadLine{"ads primary fill", "t.script:1: `ads` needs a value, found end of line"},
        BadLine{"expect adrequest tertiary personalised",
                "t.script:1: unknown ad network \"tertiary\" (primary or secondary)"},
        BadLine{"expect adrequest primary targeted",
                "t.script:1: unknown consent flag \"targeted\" (personalised, child_directed, under_age)"},
        BadLine{"expect adrequest primary", "t.script:1: expected a consent flag, found end of line"}),
    test::CaseNames{});

TEST(ScriptParser, UnknownWordsListWhatWouldBeUnderstood) {
  auto error = [](const char* text) {
    try {
      parse_script(text, "t.script");
    } catch (const ScriptError& e) {
      return std::string(e.what());
    }
    // Reached when nothing was thrown. The empty string holds none of the expected text, so find
    // returns npos and the expectation fails.
    return std::string();
  };
  // Each search ends after the first words of the list, so words added further on do not break it.
  EXPECT_NE(error("dance").find("t.script:1: unknown command \"dance\" (wait, press,"), std::string::npos);
  EXPECT_NE(error("expect fly").find("t.script:1: unknown condition \"fly\" (scene, active,"),
            std::string::npos);
  EXPECT_NE(error("expect shown billboard").find("t.script:1: unknown ad placement \"billboard\" (banner,"),
            std::string::npos);
}

}  // namespace
}  // namespace ps

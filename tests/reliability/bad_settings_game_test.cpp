// Settings that cannot be used through the whole game: a clear error naming the place and a non-zero
// exit, or a clearly logged refusal; never a crash.
#include "tests/reliability/game_process.h"

namespace ps::test {
namespace {

class BadSettingsGame : public GameFolders {
 protected:
  std::string settings() const { return read_whole_file(content() / "settings.json").text; }
  void set_settings(const std::string& text) const { write_file(content() / "settings.json", text); }
  // Replaces the first occurrence of `from` in the settings; the content must hold it.
  void edit(const std::string& from, const std::string& to) const {
    // A failed ASSERT leaves only this function: the settings stay unedited and the calling test
    // goes on.
    std::string s = settings();
    const auto at = s.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    set_settings(s.replace(at, from.size(), to));
  }
  std::string script(const std::string& text) const {
    const auto file = content() / "t.script";
    write_file(file, text);
    return file.string();
  }
};

TEST_F(BadSettingsGame, SyntaxErrorNamesFileAndLineAndExitsTwo) {
  // Line 3 loses its closing quote.
  std::string s = settings();
  std::size_t line3 = s.find('\n', s.find('\n') + 1) + 1;
  // Finds the opening and then the closing quote of the line's first string and puts a backslash
  // before the closing one, which escapes it.
  s.insert(s.find('"', s.find('"', line3) + 1), "\\");
  set_settings(s);
  const GameRun run = play({"--race", "0", "--autoplay"});
  EXPECT_EQ(run.exit_code, 2) << run.output;
  EXPECT_NE(run.output.find("settings.json:3:"), std::string::npos) << run.output;
}

TEST_F(BadSettingsGame, WrongKindOfValueNamesFileAndLine) {
  // The old object lives on under another name, so the text stays valid JSON and only the kind of
  // value is wrong.
  edit("\"ads\": {", "\"ads\": [1, 2], \"old_ads\": {");
  const GameRun run = play({"--race", "0", "--autoplay"});
  EXPECT_EQ(run.exit_code, 2) << run.output;
  EXPECT_NE(run.output.find("settings.json:2:"), std::string::npos) << run.output;
}

TEST_F(BadSettingsGame, StoreAddressThatIsNotWebIsRefusedAndLogged) {
  const std::string more = settings().substr(settings().find("\"more_games\""));
  // Cuts the value with both its quotes, from the opening one up to the comma. It needs an https
  // address that holds no comma and is followed by one.
  const std::string url = more.substr(more.find("\"https"), more.find(',') - more.find("\"https"));
  edit(url, "\"file:///etc/passwd\"");
  const GameRun run = play({"--script", script("until scene MainMenu within 10\npress more\nwait 0.5\n")});
  // A refused address does not stop the game: the script runs to its end.
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(lines_with(run.output, "refused to open \"file:///etc/passwd\"").size(), 1u) << run.output;
}

TEST_F(BadSettingsGame, MissingAdIdIsAStartUpErrorOrALoggedDisabledPlacement) {
  const std::string s = settings();
  const std::size_t at = s.find("\"banner\"");
  ASSERT_NE(at, std::string::npos);
  // Drops the text from the member's name through the end of its line, so the value must sit on
  // that same line.
  set_settings(s.substr(0, at) + s.substr(s.find('\n', at) + 1));
  const GameRun run = play({"--script", script("until scene MainMenu within 10\nwait 1\n")});
  // Either outcome passes, but -1 means that a signal ended the game.
  ASSERT_NE(run.exit_code, -1) << "crashed:\n" << run.output;
  if (run.exit_code == 0)
    EXPECT_FALSE(lines_with(run.output, "banner").empty()) << run.output;
  else
    EXPECT_NE(run.output.find("ads.primary.banner"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace ps::test

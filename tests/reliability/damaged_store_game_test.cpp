// A damaged save file through the whole game: it starts, keeps the bad file aside, writes one error line,
// and the race is played and saved as if nothing happened.
#include <ostream>
#include <random>
#include <utility>

#include "engine/file_text.h"
#include "engine/prefs.h"
#include "tests/reliability/game_process.h"
#include "tests/support/case_names.h"

namespace ps::test {
namespace {
namespace fs = std::filesystem;

struct Damage {
  const char* name;
  std::string (*make)(const std::string& good);
  friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }
};

std::string garbage(std::size_t n) {
  std::mt19937 rng(99);
  std::string out(n, '\0');
  for (char& c : out) c = static_cast<char>(rng());
  return out;
}

class DamagedStoreGame : public GameFolders, public testing::WithParamInterface<Damage> {
 protected:
  // Level 0 with the bot, which wins it every time.
  void win_a_race(const char* run) {
    const GameRun result = play({"--race", "0", "--autoplay"});
    ASSERT_EQ(result.exit_code, 0) << run << " run:\n" << result.output;
    ASSERT_EQ(lines_with(result.output, "won 1 of 1").size(), 1u) << run << " run:\n" << result.output;
  }
  // Read from the file, as the next launch will.
  std::pair<int, int> saved_cash_and_progress() const {
    auto prefs = Prefs::open(data(), nullptr);
    return {prefs->get_int("TotalCash"), prefs->get_int("unlock_level")};
  }
};

TEST_P(DamagedStoreGame, StartsKeepsTheFileAsideReportsOnceAndPlays) {
  win_a_race("first");
  const fs::path db = data() / "prefs.db";
  ASSERT_EQ(saved_cash_and_progress(), std::pair(500, 1));
  const std::string damaged = GetParam().make(read_whole_file(db).text);
  write_file(db, damaged);

  const GameRun run = play({"--race", "0", "--autoplay"});
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(lines_with(run.output, "won 1 of 1").size(), 1u) << run.output;
  const std::string log = read_whole_file(data() / "pathsprint.log").text;
  const auto reports = lines_with(log, "is damaged");
  ASSERT_EQ(reports.size(), 1u) << log;
  EXPECT_NE(reports[0].find("error: "), std::string::npos) << reports[0];
  EXPECT_EQ(lines_with(run.output, "is damaged").size(), 1u) << "the console hears it too:\n" << run.output;
  EXPECT_EQ(read_whole_file(data() / "prefs.db.damaged-1").text, damaged);
  EXPECT_EQ(saved_cash_and_progress(), std::pair(500, 1)) << "the new store holds this run's win alone";

  // A third run finds the new store sound and builds on what it holds.
  win_a_race("third");
  EXPECT_EQ(saved_cash_and_progress(), std::pair(1000, 1));
  EXPECT_EQ(lines_with(read_whole_file(data() / "pathsprint.log").text, "is damaged").size(), 1u);
  EXPECT_FALSE(fs::exists(data() / "prefs.db.damaged-2"));
}

INSTANTIATE_TEST_SUITE_P(
    Store, DamagedStoreGame,
    testing::Values(
        Damage{"Truncated", [](const std::string& good) { return good.substr(0, good.size() / 3); }},
        Damage{"ZeroFilled", [](const std::string& good) { return std::string(good.size(), '\0'); }},
        Damage{"RandomGarbage", [](const std::string& good) { return garbage(good.size()); }}),
    CaseNames{});

}  // namespace
}  // namespace ps::test

// The very first start killed at each disk write: whatever it leaves, the next start saves again.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/run.h"
#include "engine/prefs.h"
#include "tests/support/kill_at_write.h"
#include "tests/support/temp_path.h"

namespace ps {
namespace {
namespace fs = std::filesystem;

TEST(FirstStartKill, AtAnyWriteTheNextStartSavesAgain) {
  const fs::path dir = test::test_temp_path("first_start");
  const std::vector<std::string> first_race = {"--headless", "--race",    "0",
                                               "--autoplay", "--content", PS_SOURCE_DIR "/content",
                                               "--data-dir", dir.string()};
  const int killed = test::kill_at_each_write(
      [&] {
        // Each round starts from an empty folder, or a later run would no longer be a first start.
        fs::remove_all(dir);
        std::freopen("/dev/null", "w", stdout);
        // Armed after the clean-up and the redirect, so that the kill falls within the game's own
        // run.
        test::arm_kill_switch();
        if (run_cli(first_race) != 0) _exit(1);
      },
      [&](int n) {
        std::vector<std::string> errors;
        {
          // The inner scope closes this store before the folder is opened again, so the last check
          // reads what reached the file.
          auto prefs = Prefs::open(dir, [&](const std::string& line) { errors.push_back(line); });
          ASSERT_TRUE(errors.empty()) << "killed at write " << n << ": " << errors.front();
          ASSERT_FALSE(prefs->file().empty()) << "killed at write " << n << ": saves kept in memory only";
          // Either none of the win or all of it.
          const int cash = prefs->get_int("TotalCash"), level = prefs->get_int("unlock_level");
          // The win pays 500 and unlocks level 1 together; cash 500 with level 0 would be half a
          // win and fails.
          EXPECT_TRUE((cash == 0 && level == 0) || (cash == 500 && level == 1))
              << "killed at write " << n << ": cash " << cash << ", level " << level;
          prefs->set_int("after_kill", n);
        }
        EXPECT_EQ(Prefs::open(dir, nullptr)->get_int("after_kill"), n) << "killed at write " << n;
      });
  // Without a single kill the checks above would prove nothing.
  EXPECT_GT(killed, 0);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ps

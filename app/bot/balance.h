// The balance of the levels as played: the bot with each runner and a player who never lets go, level by
// level, and the table of it that `make balance` prints.
#pragma once

#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/bot/autoplay.h"
#include "app/bot/race_driver.h"

namespace ps {

struct BalanceRun {
  std::filesystem::path content_dir;
  int runner = 0;  // the store's item, owned and selected for the run
  Autoplay::Style style = Autoplay::Style::Careful;
  std::vector<int> levels;
};

// Plays the levels in turn from a fresh set of saved values, one race each.
std::vector<RaceRow> play_levels(const BalanceRun& run);

// Every level with every runner, and the never-let-go player with the starting runner.
void print_balance(const std::filesystem::path& content_dir, std::FILE* out);

}  // namespace ps

// The log's bounded memory: per-text counts and the recent-lines window stay bounded at any length, and
// counts of texts still written stay exact.
#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>

namespace ps {
namespace {

TEST(LogCounts, StayBoundedAndExactForTextsStillWritten) {
  Log log;
  // A run of wins each logging a new number, with a line every race logs in between.
  const std::size_t races = 10 * Log::kCountedTexts;
  for (std::size_t i = 0; i < races; ++i) {
    log.info("check level score ::: " + std::to_string(i));
    log.info("runner control off");
    ASSERT_LE(log.counted_texts(), Log::kCountedTexts);
    ASSERT_LE(log.recent().size(), Log::kRecentLines);
  }
  EXPECT_EQ(log.count("runner control off"), races);
  EXPECT_EQ(log.count("check level score ::: " + std::to_string(races - 1)), 1u);
  EXPECT_EQ(log.count("check level score ::: 0"), 0u) << "long since followed by other texts";
  EXPECT_EQ(log.recent().back().text, "runner control off");
}

TEST(LogCounts, AWrittenTextIsForgottenOnlyAfterAWholeTableOfOthers) {
  Log log;
  log.info("kept");
  for (std::size_t i = 0; i + 1 < Log::kCountedTexts; ++i) log.info(std::to_string(i));
  EXPECT_EQ(log.count("kept"), 1u);
  log.info("kept");  // written again: now the newest
  for (std::size_t i = 0; i + 1 < Log::kCountedTexts; ++i) log.info("other " + std::to_string(i));
  EXPECT_EQ(log.count("kept"), 2u);
  log.info("one more");
  EXPECT_EQ(log.count("kept"), 0u);
  EXPECT_EQ(log.counted_texts(), Log::kCountedTexts);
}

}  // namespace
}  // namespace ps

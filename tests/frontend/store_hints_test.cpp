/*
 * Checks the buy button's text at the boundary: one unit short still names the shortfall, equal
 * cash says "Buy".
 */
#include <gtest/gtest.h>

#include "frontend/store_hints.h"

namespace ps::test {
namespace {

TEST(StoreHints, BuySaysHowMuchIsMissingUntilTheCashCoversThePrice) {
  EXPECT_EQ(StoreHints::buy_text(400, 100), "Need 300 more");
  EXPECT_EQ(StoreHints::buy_text(400, 399), "Need 1 more");
  EXPECT_EQ(StoreHints::buy_text(400, 400), "Buy");
  EXPECT_EQ(StoreHints::buy_text(0, 0), "Buy");
}

}  // namespace
}  // namespace ps::test

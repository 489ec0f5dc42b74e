#include "app/runtime/fnv1a.h"

#include <gtest/gtest.h>

namespace ps {
namespace {

// Recordings and content versions written by earlier builds must still match: the digits are fixed.
TEST(Fnv1a, KnownDigestsAndPiecesEqualTheWhole) {
  EXPECT_EQ(fnv1a_hex(""), "cbf29ce484222325");
  EXPECT_EQ(fnv1a_hex("a"), "af63dc4c8601ec8c");
  EXPECT_EQ(fnv1a_hex("foobar"), "85944171f73967e8");
  Fnv1a pieces;
  pieces.add("foo");
  pieces.add("");
  pieces.add("bar");
  EXPECT_EQ(pieces.hex(), fnv1a_hex("foobar"));
}

}  // namespace
}  // namespace ps

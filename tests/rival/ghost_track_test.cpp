/*
 * Takes a recorded run, a position and a state for each step, through encode_ghost and back
 * through decode_ghost under a key of level and duration. The same key must give back an equal
 * track; damaged text, another key or an impossible position must throw GhostRefused with its
 * reason. The refusal cases hold functions, so their texts are built when a test runs.
 */
#include "rival/ghost_track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "tests/support/case_names.h"

namespace ps::test {
namespace {

constexpr GhostTrackKey kKey{3, 15.0f};

// A run as the path runner makes one: standing, running by a float step, knocked down, running on.
GhostTrack a_run() {
  GhostTrack t;
  float p = 0;
  for (int i = 0; i < 30; ++i) t.push(p, 0);
  // Adding up float steps gathers rounding errors as a real run would, which makes an exact
  // comparison after decoding worth having. These 300 steps reach about 8.
  for (int i = 0; i < 300; ++i) t.push(p += 1.0f / 60 * 10 * 0.16f, 1);
  for (int i = 0; i < 168; ++i) t.push(p, i < 120 ? 9 : 11);
  // At about 0.02 a step this goes from about 8 to about 12; the bound keeps the run within the
  // key's 15 should the numbers change.
  for (int i = 0; i < 200 && p + 0.02f < kKey.duration; ++i) t.push(p += 1.0f / 60 * 10 * 0.12f, 1);
  t.push(p, 5);
  return t;
}

TEST(GhostTrack, ComesBackBitForBitAndSmall) {
  GhostTrack run = a_run();
  std::string text = encode_ghost(run, kKey);
  EXPECT_EQ(decode_ghost(text, kKey), run);
  // A steady run is a few bytes; what it cannot code as repeats stays well under a byte a step.
  EXPECT_LT(encoded_ghost_bytes(text), run.size());
}

TEST(GhostTrack, KeepsNoMoreThanItsBoundAndHoldsItsLastStep) {
  GhostTrack t;
  for (std::size_t i = 0; i < GhostTrack::kMaxSteps; ++i) ASSERT_TRUE(t.push(1, 1));
  EXPECT_FALSE(t.push(2, 5));
  EXPECT_EQ(t.size(), GhostTrack::kMaxSteps);
  // Reading past the end gives the last step taken, 1, and not the refused 2.
  EXPECT_EQ(t.position(GhostTrack::kMaxSteps + 50), 1.0f);
  EXPECT_EQ(t.state(GhostTrack::kMaxSteps + 50), 1);
}

struct Refusal {
  const char* name;
  std::string (*text)();
  GhostTrackKey key;
  const char* why;
};
std::string case_label(const Refusal& c) {
  return c.name;
}
void PrintTo(const Refusal& c, std::ostream* os) {
  *os << c.name;
}

std::string good() {
  return encode_ghost(a_run(), kKey);
}
std::string flipped() {
  std::string t = good();
  // An A becomes B and anything else A, so the character is sure to change.
  t[t.size() / 2] = t[t.size() / 2] == 'A' ? 'B' : 'A';
  return t;
}
std::string cut() {
  std::string t = good();
  // Integer division rounds half the length down to a multiple of four: 50 characters would keep
  // 24.
  return t.substr(0, t.size() / 2 / 4 * 4);
}
std::string not_text() {
  return "hello, world";
}
std::string another_level() {
  return encode_ghost(a_run(), {4, kKey.duration});
}
std::string another_track() {
  // The run ends near 12, which fits both durations, so the key alone is at odds.
  return encode_ghost(a_run(), {kKey.level, 14.5f});
}
std::string off_the_track() {
  GhostTrack t;
  t.push(0, 0);
  // Position 16, one past the key's duration.
  t.push(kKey.duration + 1, 1);
  return encode_ghost(t, kKey);
}

class Refused : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refused, SaysWhy) {
  try {
    decode_ghost(GetParam().text(), GetParam().key);
    FAIL() << "taken";
  } catch (const GhostRefused& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().why), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ghosts, Refused,
    ::testing::Values(Refusal{"flipped_character", &flipped, kKey, "its check does not match"},
                      Refusal{"cut_in_half", &cut, kKey, "damaged"},
                      Refusal{"not_ghost_text", &not_text, kKey, "not ghost text"},
                      Refusal{"another_level", &another_level, kKey, "another level"},
                      Refusal{"another_track", &another_track, kKey, "another track"},
                      Refusal{"position_off_the_track", &off_the_track, kKey, "off the track"}),
    CaseNames{});

}  // namespace
}  // namespace ps::test

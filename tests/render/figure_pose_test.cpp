/*
 * Samples the figure poses at chosen moments and checks the body parts, looks and particles that
 * come out. Most tests go the same way: pose_for turns a state and its times into a FigurePose,
 * figure_parts places that pose's parts, and the test measures the head's place in the result.
 * Others read the pose's lean and hip angles directly, or check how animator parameters pick a
 * state. Nothing is rendered and no clock runs, so each moment is passed in as a number.
 */
#include <gtest/gtest.h>

#include "engine/animator.h"
#include "game/run_cycle.h"
#include "render/figure_pose.h"
#include "render/particles.h"

namespace ps::test {
namespace {

// Part 1 is taken as the head, and its own origin is carried into figure space. Reordering the
// parts would make this helper and the crown test measure something else.
float head_height(const FigurePose& p) {
  return figure_parts(p)[1].placement.transform_point({}).y;
}

// worn_on_head gives a transform that carries a point set for the standing figure to where the
// pose has it. The test compares distances from the head's origin, so it catches a crown left
// behind but not one turned about the head.
TEST(FigurePose, ACrownOverTheHeadStaysOnItThroughAFallAndAJump) {
  const Vec3 crown{0, 2.2f, 0};  // where the race sets it over a standing runner
  const float rest = length(crown - figure_parts(FigurePose{})[1].placement.transform_point({}));
  // The lying pose has to stay first, as the last check reads it by index.
  const std::pair<FigurePose, const char*> poses[] = {
      {pose_for(FigureState::KnockedDown, 2, 5, 0), "lying"},
      {pose_for(FigureState::GettingUp, 0.4, 5, 0), "getting up"},
      {pose_for(FigureState::Celebrating, 0, 0.2, 0), "jumping"},
      {pose_for(FigureState::Running, 0, 0.3, 0), "running"}};
  for (const auto& [pose, what] : poses) {
    const Vec3 worn = worn_on_head(pose).transform_point(crown);
    EXPECT_NEAR(length(worn - figure_parts(pose)[1].placement.transform_point({})), rest, 1e-3f) << what;
  }
  EXPECT_LT(worn_on_head(poses[0].first).transform_point(crown).y, 0.6f)
      << "down on the ground with the head";
}

// The second argument of pose_for is the time spent in the state and the third a running clock.
// Here only the former changes, so 0.05 s in shows the braking lean and 1 s in none.
TEST(FigurePose, ARunnerLetGoPullsUpLeaningBackThenStandsStraight) {
  EXPECT_LT(pose_for(FigureState::Standing, 0.05, 5, 0).lean, -5) << "braking";
  EXPECT_FLOAT_EQ(pose_for(FigureState::Standing, 1, 5, 0).lean, 0) << "standing";
}

TEST(FigureLook, TheRunnersAndRivalsEachDressTheirOwnWay) {
  // Looks 0..3 are the store's runners and 4..6 the rivals: no two alike in headgear and hair together,
  // nor in trousers and shoes together.
  auto far = [](Vec3 a, Vec3 b) { return length(a - b) > 0.15f; };
  // Starting b after a visits each of the 21 pairs once. A pair may share headwear if the hair
  // colours lie more than 0.15 apart, and may share trousers if the shoes do.
  for (int a = 0; a < 7; ++a)
    for (int b = a + 1; b < 7; ++b) {
      const FigureLook &x = figure_look(a), &y = figure_look(b);
      EXPECT_TRUE(x.headwear != y.headwear || far(x.hair, y.hair)) << a << " and " << b << " heads";
      EXPECT_TRUE(far(x.trousers, y.trousers) || far(x.shoes, y.shoes)) << a << " and " << b << " legs";
    }
  // Addresses are compared, not contents: figure_look must hand back the same stored entry. A
  // negative index falls back to look 0, and index 47 lands on the entry of index 7.
  EXPECT_EQ(&figure_look(-3), &figure_look(0));
  EXPECT_EQ(&figure_look(7 + 4 * 10), &figure_look(7)) << "past the table the crowd's looks repeat";
}

TEST(FigurePose, KakaValuesPickTheirStates) {
  Animator a;
  a.controller = "runner";
  const std::pair<int, FigureState> cases[] = {{0, FigureState::Standing},    {1, FigureState::Running},
                                               {4, FigureState::Running},     {2, FigureState::KnockedDown},
                                               {7, FigureState::KnockedDown}, {9, FigureState::KnockedDown},
                                               {3, FigureState::GettingUp},   {11, FigureState::GettingUp},
                                               {5, FigureState::Celebrating}, {6, FigureState::Standing}};
  // One animator serves all the cases, each overwriting the value before it, so the state must
  // follow from the current value alone.
  for (auto [kaka, want] : cases) {
    a.params["kaka"] = kaka;
    EXPECT_EQ(figure_state("runner", &a), want) << "kaka " << kaka;
  }
  // The last kaka value, 6, is still set here, and a spectator must cheer by its audi value
  // regardless.
  a.params["audi"] = 2;
  EXPECT_EQ(figure_state("spectator", &a), FigureState::Cheering);
  EXPECT_EQ(figure_state("runner", nullptr), FigureState::Standing);
}

TEST(FigurePose, RunnersSwingTheirLegsAndFallenOnesLieDown) {
  // The samples are 0.3 s apart, which at 1.6 strides a second is 0.48 of a stride, so the leading
  // leg must have changed.
  FigurePose a = pose_for(FigureState::Running, 0, 0.1, 0), b = pose_for(FigureState::Running, 0, 0.4, 0);
  EXPECT_NE(a.hip[0] > a.hip[1], b.hip[0] > b.hip[1]) << "the legs swap over within a stride";
  float standing = head_height(pose_for(FigureState::Standing, 5, 5, 0));
  EXPECT_GT(standing, 1.5f);
  EXPECT_LT(head_height(pose_for(FigureState::KnockedDown, 2, 5, 0)), 0.5f) << "down after the fall";
  EXPECT_GT(head_height(pose_for(FigureState::KnockedDown, 0.05, 5, 0)), 1.2f) << "the fall takes a moment";
  EXPECT_NEAR(head_height(pose_for(FigureState::GettingUp, 3, 5, 0)), standing, 0.05f) << "up again";
  EXPECT_GT(head_height(pose_for(FigureState::Celebrating, 0, 0.2, 0)), standing) << "jumps for joy";
}

// The footsteps and dust fall when the pose has a foot down: the legs furthest apart, the landing one
// forward.
TEST(FigurePose, AFootfallOfTheRunCycleIsALegForwardAndDown) {
  // The same phase goes to footfalls and pose_for. Being other than zero, it shows up a phase that
  // only one of them applies.
  const float phase = 1.8f;
  int landings = 0;
  for (int frame = 1; frame < 120; ++frame) {
    const double before = (frame - 1) / 60.0, now = frame / 60.0;
    // footfalls is a running count, so a change since the frame before marks a landing. The pose
    // is then at most 1/60 s late, about 0.027 of a stride, which leaves the hips close to their
    // widest.
    const long n = footfalls(now, phase);
    if (n == footfalls(before, phase)) continue;
    ++landings;
    const FigurePose p = pose_for(FigureState::Running, 0, now, phase);
    const auto foot = static_cast<std::size_t>(landing_foot(n));
    EXPECT_GT(p.hip[foot], 35) << "frame " << frame << ": the landing leg reaches forward";
    EXPECT_LT(p.hip[1 - foot], -35) << "frame " << frame;
  }
  // The last frame is at 119/60 s, about 1.98 s. Times 3.2 landings a second that gives 6.3, so
  // six whole ones.
  EXPECT_EQ(landings, 6) << "two a stride at 1.6 strides a second";
}

TEST(Particles, TheSameMomentAlwaysDrawsTheSamePieces) {
  for (const char* effect : {"confetti", "burst", "sparkle", "dust"}) {
    auto a = particles_at(effect, 0.7f, 2, 42), b = particles_at(effect, 0.7f, 2, 42);
    // Stops the test before a[0] is read from an empty list; the equal sizes checked next do the
    // same for b[0].
    ASSERT_FALSE(a.empty()) << effect;
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(a[0].offset, b[0].offset);
    auto later = particles_at(effect, 1.4f, 2, 42);
    // An effect with no pieces left at 1.4 s fails too, and testing for that first keeps later[0]
    // from being read.
    EXPECT_FALSE(later.empty() || later[0].offset == a[0].offset) << effect << " pieces move";
  }
}

}  // namespace
}  // namespace ps::test

/*
 * Feeds improve() an old record and a new run, and checks both the record it keeps and whether the
 * run counts as a new best.
 */
#include "game/level_record.h"

#include <gtest/gtest.h>

namespace ps {
namespace {

using namespace star;

// A level keeps its fastest time, and every star once earned there stays earned whatever later runs bring.
TEST(LevelRecord, KeepsTheFastestTimeAndEveryStarEverEarned) {
  struct Case {
    const char* what;
    LevelRecord old;
    RunResult run;
    LevelRecord kept;
    bool new_best;
  };
  // The first win keeps kFinished although its run brings only kTargetTime, so finishing earns a
  // star by itself. A tie at 8000 ms is no new best, and a 0 ms run is stored as 1 ms.
  const Case cases[] = {
      {"the first win", {}, {9000, kTargetTime}, {9000, kFinished | kTargetTime}, true},
      {"a faster run with fewer stars", {9000, kAll}, {8000, 0}, {8000, kAll}, true},
      {"a slower run with a new star",
       {8000, kFinished},
       {9500, kEveryPickup},
       {8000, kFinished | kEveryPickup},
       false},
      {"a run that ties the best", {8000, kFinished}, {8000, 0}, {8000, kFinished}, false},
      {"a run timed at 0 ms", {}, {0, 0}, {1, kFinished}, true},
  };
  for (const Case& c : cases) {
    const RecordUpdate u = improve(c.old, c.run);
    EXPECT_EQ(u.record, c.kept) << c.what << ": kept " << u.record.best_ms << " ms, stars " << u.record.stars;
    EXPECT_EQ(u.new_best, c.new_best) << c.what;
  }
}

}  // namespace
}  // namespace ps

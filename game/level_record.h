// A level's record: whether it was ever finished, its best time and every star earned there, kept under
// our own keys beside the saved progress.
#pragma once

namespace ps {

class Engine;

namespace star {
inline constexpr int kFinished = 1;     // the level was won
inline constexpr int kEveryPickup = 2;  // every star pickup of the level taken in one winning run
inline constexpr int kTargetTime = 4;   // won within the level's target time
inline constexpr int kAll = kFinished | kEveryPickup | kTargetTime;
inline constexpr int kCount = 3;
}  // namespace star

struct LevelRecord {
  int best_ms = 0;  // 0: never finished
  int stars = 0;    // star:: bits
  bool finished() const { return best_ms > 0; }
  bool operator==(const LevelRecord&) const = default;
};

// One winning run: its race time and the stars it earned.
struct RunResult {
  int time_ms = 0;
  int stars = 0;
};

struct RecordUpdate {
  LevelRecord record;  // the faster time of the two, and every star either earned
  bool new_best = false;
};

// A run that ties the best is no new best: the older run keeps its ghost.
RecordUpdate improve(const LevelRecord& old, const RunResult& run);

LevelRecord read_record(Engine& e, int level);
// Both keys in one batch.
void write_record(Engine& e, int level, const LevelRecord& record);

int star_count(int stars);

}  // namespace ps

/*
 * Merges a winning run into a level's record and moves records to and from the saved values.
 */
#include "game/level_record.h"

#include <algorithm>
#include <bit>

#include "engine/engine.h"
#include "engine/prefs.h"
#include "game/saved.h"

namespace ps {

// Time and stars improve separately: a best of 40000 ms with stars 1, then a run of 41000 ms with
// stars 5, gives 40000 ms, stars 5 and no new best.
RecordUpdate improve(const LevelRecord& old, const RunResult& run) {
  // A time of 0 ms would read back as never finished.
  int time = std::max(run.time_ms, 1);
  bool faster = !old.finished() || time < old.best_ms;
  return {{faster ? time : old.best_ms, (old.stars | run.stars | star::kFinished) & star::kAll}, faster};
}

LevelRecord read_record(Engine& e, int level) {
  return {saved::best_time(level).read(e), saved::stars(level).read(e)};
}

void write_record(Engine& e, int level, const LevelRecord& record) {
  Prefs::Batch together(e.prefs());
  saved::best_time(level).write(e, record.best_ms);
  saved::stars(level).write(e, record.stars);
}

int star_count(int stars) {
  return std::popcount(static_cast<unsigned>(stars & star::kAll));
}

}  // namespace ps

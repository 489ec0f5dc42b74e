/*
 * Shows a won race on the win card: enabling the card makes RivalRun store the record, and its
 * answer picks the wording.
 */
#include "rival/win_record.h"

#include "engine/game_object.h"
#include "game/star_look.h"

namespace ps {

std::string race_time_text(int ms) {
  int hundredths = ms / 10;
  // 5070 ms gives 507 hundredths; the remainder 7 needs its zero to read 5.07, not 5.7.
  std::string frac = std::to_string(hundredths % 100);
  // A no-break space: a wrapped line never leaves the unit on its own.
  return std::to_string(hundredths / 100) + "." + (frac.size() < 2 ? "0" : "") + frac + "\u00a0s";
}

void WinRecord::on_enable() {
  std::optional<RecordUpdate> kept = rival->keep_record();
  time->game_object().set_active(kept.has_value());
  for (auto& star : stars) star->game_object().set_active(kept.has_value());
  if (!kept) return;
  // A kept record exists only after a win, so won() holds a run here.
  const RunResult& run = *rival->won();
  time->text = kept->new_best
                   ? "New best! " + race_time_text(run.time_ms)
                   : race_time_text(run.time_ms) + ", best " + race_time_text(kept->record.best_ms);
  for (std::size_t i = 0; i < stars.size(); ++i) show_star(*stars[i], run.stars & (1 << i));
}

}  // namespace ps

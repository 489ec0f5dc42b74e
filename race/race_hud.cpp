/*
 * Each frame, update turns the runners' timeline positions into shares of the path, gives crowded
 * markers separate rows, places them along the bar and works out the player's place. A share of -1
 * stands for an absent or inactive runner: its marker is hidden and it is left out of the ranking.
 * best_ outlives the frame, so a runner whose timeline has gone keeps its furthest share.
 */
#include "race/race_hud.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/path.h"
#include "game/menu_statics.h"
#include "race/game_manager.h"
#include "race/level_catalogue.h"

namespace ps {

namespace {

// Markers nearer than this along the bar (reference pixels) take rows one step apart below it.
constexpr float kMarkerGap = 40;
constexpr float kRowStep = 40;

}  // namespace

int RaceHud::place_of(float player, const std::vector<float>& opponents) {
  // Strictly further along, so a tie goes to the player: 0.6 against 0.7, 0.6 and 0.2 is place 2.
  return 1 + static_cast<int>(
                 std::count_if(opponents.begin(), opponents.end(), [&](float o) { return o > player; }));
}

std::string RaceHud::place_text(int place) {
  static const char* const suffix[] = {"th", "st", "nd", "rd"};
  return std::to_string(place) + (place >= 1 && place <= 3 ? suffix[place] : suffix[0]);
}

std::string RaceHud::distance_text(float along) {
  // Floored, so a runner short of the line never reads 100%.
  const int percent = static_cast<int>(std::floor(std::clamp(along, 0.0f, 1.0f) * 100));
  return "You ran " + std::to_string(percent) + "% of the way";
}

std::vector<int> RaceHud::marker_rows(const std::vector<float>& along, float gap) {
  std::vector<int> rows(along.size(), 0);
  for (std::size_t i = 0; i < along.size(); ++i) {
    // A hidden marker keeps row 0 but blocks nobody, as the scan below skips negative shares.
    if (along[i] < 0) continue;
    // Each clash moves the marker down one row and rescans, since the new row may be taken too.
    // With a gap of 0.1, shares 0.50, 0.55 and 0.58 get rows 0, 1 and 2.
    for (bool clash = true; clash; rows[i] += clash ? 1 : 0) {
      clash = false;
      for (std::size_t j = 0; j < i; ++j)
        if (along[j] >= 0 && rows[j] == rows[i] && std::fabs(along[j] - along[i]) < gap) clash = true;
    }
  }
  return rows;
}

float RaceHud::progress_of(int runner) {
  GameManager& gm = *race;
  const ObjRef& who = runner == 0   ? gm.Player
                      : runner == 1 ? gm.oppoch1
                      : runner == 2 ? gm.oppoch2
                                    : gm.oppoch3;
  // The index must stay below 4, the size of best_, which limits how many markers the scene may
  // list.
  return progress_on_path(who, best_[static_cast<std::size_t>(runner)]);
}

float RaceHud::progress_on_path(const ObjRef& who, float& best) {
  GameObject* o = who.raw();
  if (!o || !o->active_in_hierarchy()) return -1;
  if (const auto* f = o->get_component<PathFollower>(); f && f->duration() > 0)
    best = std::max(best, std::clamp(f->position() / f->duration(), 0.0f, 1.0f));
  return best;
}

void RaceHud::place_marker(UiRect& m, float p, int row) const {
  const UiRect& track = *bar;
  const float drop = kRowStep * static_cast<float>(row);
  m.anchor = track.anchor;
  // Measured from the track's centre: on a track 400 wide at offset 0, a share of 0.25 lands at
  // -100.
  m.offset = {track.offset.x - track.size.x / 2 + p * track.size.x, track.offset.y - drop, 0};
  m.tall_anchor = track.tall_anchor;
  m.tall_offset = {track.tall_offset.x - track.tall_size.x / 2 + p * track.tall_size.x,
                   track.tall_offset.y - drop, 0};
}

void RaceHud::update() {
  if (GameManager::isrunning) held_once = true;
  // Equal values mean the hint is in the wrong state, so set_active is called only on a change.
  if (hint && hint->active_self() == held_once) hint->set_active(!held_once);
  UiRect& track = *bar;
  std::vector<float> along;
  for (std::size_t i = 0; i < markers.size(); ++i) along.push_back(progress_of(static_cast<int>(i)));
  const float player = along.empty() ? -1 : along[0];
  // A ghost's timeline never goes, and its run may have stepped back: it shows where it is now. Its pin
  // takes a row after the runners'.
  float now = 0;
  const float ghost_at = ghost_marker ? progress_on_path(ghost, now) : -1;
  along.push_back(ghost_at);
  // The pixel gap becomes a share of the bar: 40 on a width of 400 is 0.1. A zero width gives gap
  // 0, which avoids the division and lets no markers clash.
  const std::vector<int> rows = marker_rows(along, track.size.x > 0 ? kMarkerGap / track.size.x : 0);
  std::vector<float> opponents;
  for (std::size_t i = 0; i < markers.size(); ++i) {
    const float p = along[i];
    UiRect& m = *markers[i];
    m.game_object().set_active(p >= 0);
    if (p < 0) continue;
    if (i > 0) opponents.push_back(p);
    place_marker(m, p, rows[i]);
  }
  if (ghost_marker) {
    ghost_marker->game_object().set_active(ghost_at >= 0);
    if (ghost_at >= 0) place_marker(*ghost_marker, ghost_at, rows.back());
    if (ghost_at >= 0 && levels::opponent_count(MenuStatics::CurrentLevel) == 0)
      opponents.push_back(ghost_at);
  }
  if (distance && player >= 0) {
    std::string text = distance_text(player);
    if (distance->text != text) distance->text = std::move(text);
  }
  if (player >= 0) place->text = place_text(place_of(player, opponents));
}

}  // namespace ps

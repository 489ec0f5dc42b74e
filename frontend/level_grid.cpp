/*
 * Sets up the level menu from saved progress and shakes the lock of a refused level. on_start()
 * reads the level records to set the stars, the next-level mark and the locks, and keeps the
 * locks' resting offsets, so it must run before refuse(). refuse() then starts a shake, and
 * update() moves the lock until it ends; shaking_ holds the level whose lock moves, negative for
 * none.
 */
#include "frontend/level_grid.h"

#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/level_record.h"
#include "game/saved.h"
#include "game/star_look.h"

namespace ps {

namespace {
constexpr float kShakeReach = 9;  // reference pixels
constexpr double kShakeHz = 11;
}  // namespace

int LevelGrid::next_level(int unlocked, bool unlocked_finished) {
  return unlocked_finished ? -1 : unlocked;
}

// A sine whose swing fades in a straight line: it starts at 0, stays within kShakeReach, and is 0
// again from kShakeSeconds on.
float LevelGrid::shake_offset(double since) {
  if (since < 0 || since >= kShakeSeconds) return 0;
  const double fade = 1 - since / kShakeSeconds;
  return static_cast<float>(kShakeReach * fade * std::sin(2 * std::numbers::pi * kShakeHz * since));
}

std::string LevelGrid::ghosts_caption(bool shown) {
  return shown ? "Ghost: On" : "Ghost: Off";
}

void LevelGrid::on_start() {
  int unlocked = saved::kUnlockLevel.read(engine());
  auto levels = static_cast<int>(marks.size());
  bool unlocked_finished = false;
  for (int i = 0; i < levels; ++i) {
    LevelRecord record = read_record(engine(), i);
    if (i == unlocked) unlocked_finished = record.finished();
    for (int k = 0; k < star::kCount; ++k) {
      // The stars lie level after level in one list, and bit k of record.stars belongs to star k:
      // a value of 5 sets stars 0 and 2.
      Image& star = *at(stars, static_cast<long long>(i * star::kCount + k));
      star.game_object().set_active(record.finished());
      show_star(star, record.stars & (1 << k));
    }
  }
  int next = next_level(unlocked, unlocked_finished);
  for (int i = 0; i < levels; ++i) marks[static_cast<std::size_t>(i)]->set_active(i == next);
  // When progress lies past the last level, no mark matches `next`, and this test keeps the index
  // within faces.
  if (next >= 0 && next < static_cast<int>(faces.size())) at(faces, next)->colour = kNextFace;
  // A level past the saved progress is one whose button the menu leaves unpressable.
  for (std::size_t i = 0; i < locks.size(); ++i) {
    locks[i]->set_active(static_cast<int>(i) > unlocked);
    lock_offsets_.push_back(lock_icons[i]->offset);
    lock_tall_offsets_.push_back(lock_icons[i]->tall_offset);
  }
  show_ghost_switch();
}

void LevelGrid::refuse(int level) {
  // One lock shakes at a time; without this, a second refusal would leave the first lock wherever
  // its swing had taken it.
  if (shaking_ >= 0) place_lock(shaking_, 0);
  shaking_ = level;
  shaken_at_ = engine().clock().time();
  refusal->play();
}

void LevelGrid::update() {
  if (shaking_ < 0) return;
  const double since = engine().clock().time() - shaken_at_;
  place_lock(shaking_, shake_offset(since));
  // Cleared after placing: shake_offset() already gives 0 by now, so the lock ends at rest.
  if (since >= kShakeSeconds) shaking_ = -1;
}

void LevelGrid::place_lock(int level, float dx) {
  UiRect& icon = *at(lock_icons, level);
  const auto i = static_cast<std::size_t>(level);
  icon.offset = lock_offsets_[i] + Vec3{dx, 0, 0};
  icon.tall_offset = lock_tall_offsets_[i] + Vec3{dx, 0, 0};
}

void LevelGrid::toggle_ghosts() {
  saved::kGhostsShown.write(engine(), saved::kGhostsShown.read(engine()) == 0 ? 1 : 0);
  show_ghost_switch();
}

void LevelGrid::show_ghost_switch() {
  ghosts->text = ghosts_caption(saved::kGhostsShown.read(engine()) != 0);
}

}  // namespace ps

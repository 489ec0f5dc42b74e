/*
 * Answers per-level questions from one constant table indexed by level. Every query goes through
 * row(), which turns an out-of-range level into null, and then picks its own fallback: no value
 * for the optional ones, 0 for the opponent count. A zero environment or height also means no
 * value, while a zero rotation damping is a real setting.
 */
#include "race/level_catalogue.h"

namespace ps::levels {
namespace {

struct Row {
  int environment;  // 0: unchanged
  int opponents;
  float rotation_damping;
  float height;  // 0: unchanged
};

// The array size follows kLastLevel, so raising it without adding rows still compiles and leaves
// zeroed rows: no opponents and a damping of 0.
constexpr std::array<Row, kLastLevel + 1> kRows{{
    {1, 1, 0, 0}, {3, 1, 0, 0}, {2, 1, 0, 0}, {4, 2, 0, 0}, {5, 2, 0, 0},  // 0-4
    {1, 2, 0, 0}, {3, 3, 0, 0}, {2, 2, 0, 0}, {4, 3, 0, 0}, {5, 2, 0, 0},  // 5-9
    {1, 3, 0, 0}, {3, 2, 0, 0}, {2, 3, 0, 0}, {4, 3, 0, 0}, {5, 2, 0, 0},  // 10-14
    {1, 3, 0, 0}, {3, 3, 0, 0}, {2, 3, 0, 0}, {4, 3, 0, 0}, {5, 3, 0, 0},  // 15-19
    {0, 1, 3, 0}, {0, 1, 3, 2}, {0, 1, 3, 2}, {0, 1, 3, 0}, {0, 1, 3, 0},  // 20-24
    {0, 1, 3, 0}, {0, 1, 3, 0}, {0, 1, 3, 0}, {0, 1, 3, 0}, {0, 1, 3, 0},  // 25-29
    {0, 2, 3, 0}, {0, 2, 3, 0}, {0, 2, 3, 0}, {0, 2, 3, 0}, {0, 2, 3, 0},  // 30-34
    {0, 2, 3, 0}, {0, 2, 3, 0}, {0, 2, 3, 0}, {0, 2, 3, 0}, {0, 2, 3, 0},  // 35-39
    {0, 2, 3, 0}, {0, 2, 3, 0}, {0, 2, 3, 0}, {0, 2, 3, 0}, {0, 2, 3, 0},  // 40-44
    {0, 2, 3, 0}, {0, 2, 3, 0}, {0, 2, 3, 0}, {0, 2, 3, 0}, {0, 2, 3, 0},  // 45-49
    {0, 0, 3, 0},                                                          // 50
}};

const Row* row(int level) {
  if (level < 0 || level > kLastLevel) return nullptr;
  return &kRows[static_cast<std::size_t>(level)];
}

}  // namespace

std::optional<int> environment_set(int level) {
  const Row* r = row(level);
  if (!r || r->environment == 0) return std::nullopt;
  return r->environment;
}

int opponent_count(int level) {
  const Row* r = row(level);
  return r ? r->opponents : 0;
}

std::optional<float> camera_rotation_damping(int level) {
  const Row* r = row(level);
  if (!r) return std::nullopt;
  // Zero is passed on as a value: level 3 yields 0, level 20 yields 3.
  return r->rotation_damping;
}

std::optional<float> camera_height(int level) {
  const Row* r = row(level);
  if (!r || r->height == 0) return std::nullopt;
  return r->height;
}

}  // namespace ps::levels

/*
 * Finds overlapping box pairs by sorting boxes along one axis and testing each only against the
 * followers that start within its extent. find_pairs drives the steps in a fixed order:
 * carry_order picks the axis and maps last call's order onto the new entries, sort_slots repairs
 * that order and merges in the new entries, and sweep reads the packed boxes_. The state carried
 * between calls is axis_, last_ids_ and last_order_; last_order_ holds indices into last_ids_, so
 * the two must describe the same call.
 */
#include "engine/broadphase.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <string>

namespace ps {
namespace {

// Switch the sweep axis only when another one is clearly better, so near-ties do not flip it every call.
constexpr double kAxisSwitchRatio = 1.25;

float component(Vec3 v, int axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

constexpr auto by_key = [](const auto& a, const auto& b) { return a.key < b.key; };

}  // namespace

void Broadphase::IdIndex::rebuild(std::span<const BroadphaseEntry> entries) {
  // At most half the table is filled, so each probe run reaches an empty slot and ends. Ten
  // entries ask for 20 slots and get 32, which makes shift_ 27 and leaves home() the top five
  // bits.
  std::size_t capacity = std::bit_ceil(std::max<std::size_t>(16, entries.size() * 2));
  shift_ = 32 - std::countr_zero(capacity);
  keys_.assign(capacity, 0);
  // Emptiness is marked in values_, not in keys_, so id 0 is an ordinary key.
  values_.assign(capacity, kAbsent);
  for (std::uint32_t e = 0; e < entries.size(); ++e) {
    std::uint32_t id = entries[e].id;
    std::size_t h = home(id);
    while (values_[h] != kAbsent) {
      if (keys_[h] == id)
        throw std::invalid_argument("broadphase: collider id " + std::to_string(id) + " repeated");
      h = (h + 1) & (capacity - 1);
    }
    keys_[h] = id;
    values_[h] = e;
  }
}

std::uint32_t Broadphase::IdIndex::find(std::uint32_t id) const {
  std::size_t mask = keys_.size() - 1;
  for (std::size_t h = home(id); values_[h] != kAbsent; h = (h + 1) & mask) {
    if (keys_[h] == id) return values_[h];
  }
  return kAbsent;
}

std::size_t Broadphase::IdIndex::home(std::uint32_t id) const {
  return static_cast<std::uint32_t>(id * 2654435769u) >> shift_;
}

// Sweeps along the axis where the box centres spread most.
bool Broadphase::choose_axis(std::span<const BroadphaseEntry> entries) {
  double sum[3] = {}, sum_sq[3] = {};
  std::size_t counted = 0;
  Vec3 origin;
  for (const BroadphaseEntry& e : entries) {
    Vec3 c = (e.box.min + e.box.max) * 0.5f;
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) continue;
    // Measured from the first centre, so large world coordinates do not swamp the spread.
    if (counted++ == 0) origin = c;
    Vec3 d = c - origin;
    sum[0] += d.x, sum[1] += d.y, sum[2] += d.z;
    sum_sq[0] += double(d.x) * d.x, sum_sq[1] += double(d.y) * d.y, sum_sq[2] += double(d.z) * d.z;
  }
  if (counted == 0) return false;
  double spread[3];
  // The sum of squares less the squared sum over the count is the variance times the count; that
  // common factor does not affect the comparison. Offsets 0 and 10 give 100 - 50 = 50.
  for (int a = 0; a < 3; ++a) spread[a] = sum_sq[a] - sum[a] * sum[a] / double(counted);
  int best = int(std::max_element(spread, spread + 3) - spread);
  // With 50 on the current axis, a rival at 60 stays below 62.5 and changes nothing, while 70
  // switches.
  if (best == axis_ || spread[best] <= kAxisSwitchRatio * spread[axis_]) return false;
  axis_ = best;
  return true;
}

// Splits the entries into those seen last call, in last call's sweep order, and new ones.
void Broadphase::carry_order(std::span<const BroadphaseEntry> entries) {
  bool same_ids = entries.size() == last_ids_.size() &&
                  std::equal(entries.begin(), entries.end(), last_ids_.begin(),
                             [](const BroadphaseEntry& e, std::uint32_t id) { return e.id == id; });
  // Runs before the axis or the stored order changes, so a repeated id throws with axis_,
  // last_ids_ and last_order_ untouched.
  if (!same_ids) index_.rebuild(entries);
  bool axis_changed = choose_axis(entries);

  slots_.clear();
  fresh_.clear();
  carried_.assign(entries.size(), 0);
  auto key = [&](std::uint32_t e) { return component(entries[e].box.min, axis_); };
  // After an axis change the old order says nothing about the new keys, so the entries go to
  // fresh_ for a full sort.
  if (!axis_changed) {
    for (std::uint32_t last : last_order_) {
      std::uint32_t e = same_ids ? last : index_.find(last_ids_[last]);
      if (e == IdIndex::kAbsent) continue;
      carried_[e] = 1;
      // A NaN edge overlaps nothing; leaving it out also keeps the sort well defined.
      if (!std::isnan(key(e))) slots_.push_back({key(e), e});
    }
  }
  for (std::uint32_t e = 0; e < entries.size(); ++e) {
    if (!carried_[e] && !std::isnan(key(e))) fresh_.push_back({key(e), e});
  }

  if (!same_ids) {
    last_ids_.resize(entries.size());
    std::transform(entries.begin(), entries.end(), last_ids_.begin(),
                   [](const BroadphaseEntry& e) { return e.id; });
  }
}

// Insertion sort is near-linear on last call's nearly sorted order; a shuffle (teleports, a level
// reset) exhausts the move budget and falls back to a full sort.
void Broadphase::sort_slots() {
  std::size_t budget = 8 * slots_.size() + 64, moves = 0;
  for (std::size_t i = 1; i < slots_.size(); ++i) {
    Slot s = slots_[i];
    std::size_t j = i;
    for (; j > 0 && s.key < slots_[j - 1].key; --j) slots_[j] = slots_[j - 1];
    slots_[j] = s;
    moves += i - j;
    // Checked after s is back in place, so slots_ holds every entry once when the full sort takes
    // over; 100 slots allow 864 moves.
    if (moves > budget) {
      std::sort(slots_.begin(), slots_.end(), by_key);
      break;
    }
  }
  if (fresh_.empty()) return;
  std::sort(fresh_.begin(), fresh_.end(), by_key);
  merged_.resize(slots_.size() + fresh_.size());
  std::merge(slots_.begin(), slots_.end(), fresh_.begin(), fresh_.end(), merged_.begin(), by_key);
  slots_.swap(merged_);
}

bool Broadphase::sweep(std::vector<ColliderPair>& out, std::size_t max_pairs) const {
  std::size_t start = out.size();
  const SweepBox* b = boxes_.data();
  std::size_t n = boxes_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const SweepBox& p = b[i];
    for (std::size_t j = i + 1; j < n && b[j].lo <= p.hi; ++j) {
      const SweepBox& q = b[j];
      // The sort gives p.lo <= q.lo, so the last test matters only when q's max lies below its min
      // or is NaN.
      if (q.min1 <= p.max1 && p.min1 <= q.max1 && q.min2 <= p.max2 && p.min2 <= q.max2 && p.lo <= q.hi) {
        // Exactly max_pairs pairs still succeed; the next one ends the sweep and leaves the
        // appended pairs unsorted.
        if (out.size() - start == max_pairs) return false;
        out.emplace_back(std::min(p.id, q.id), std::max(p.id, q.id));
      }
    }
  }
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(start), out.end());
  return true;
}

bool Broadphase::find_pairs(std::span<const BroadphaseEntry> entries, std::vector<ColliderPair>& out,
                            std::size_t max_pairs) {
  carry_order(entries);
  sort_slots();

  int a1 = (axis_ + 1) % 3, a2 = (axis_ + 2) % 3;
  boxes_.resize(slots_.size());
  last_order_.resize(slots_.size());
  for (std::size_t k = 0; k < slots_.size(); ++k) {
    const BroadphaseEntry& e = entries[slots_[k].entry];
    boxes_[k] = {slots_[k].key,
                 component(e.box.max, axis_),
                 component(e.box.min, a1),
                 component(e.box.max, a1),
                 component(e.box.min, a2),
                 component(e.box.max, a2),
                 e.id};
    // Stored before the sweep, so a refused call still leaves a usable order for the next one.
    last_order_[k] = slots_[k].entry;
  }
  return sweep(out, max_pairs);
}

}  // namespace ps

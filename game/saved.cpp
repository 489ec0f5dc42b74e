/*
 * Reads and writes typed saved values, correcting bad ones as they are read instead of changing
 * what is stored. For a number, stored() fetches it and read_as() applies the key's range; read()
 * joins the two and logs a warning when the value is outside. The warnings share one process-wide
 * table, which forget_warnings() empties.
 */
#include "game/saved.h"

#include <algorithm>
#include <limits>
#include <map>

#include "engine/engine.h"
#include "engine/log_quote.h"
#include "engine/prefs.h"

namespace ps {
namespace {

// Per key, the stored value last warned about, so a value read every frame or every race warns once.
std::map<std::string, std::string, std::less<>>& warned() {
  static std::map<std::string, std::string, std::less<>> values;
  return values;
}

// Only the last value per key is kept: reading 5 twice warns once, while 5, then 7, then 5 again
// warns three times.
void warn_once(Engine& e, const std::string& key, const std::string& stored, int used,
               const std::string& why) {
  auto [it, added] = warned().try_emplace(key, stored);
  if (!added && it->second == stored) return;
  it->second = stored;
  e.log().info("warning: saved " + key + " = " + stored + " " + why + "; read as " + std::to_string(used));
}

void warn_outside(Engine& e, const Saved<int>& key, int stored, int used) {
  warn_once(e, key.key, std::to_string(stored), used,
            "is outside " + std::to_string(key.range->lo) + ".." + std::to_string(key.range->hi));
}

// A key without a range is never outside, so read_as() and warn_outside() use the range only where
// there is one.
bool is_outside(const Saved<int>& key, int value) {
  return key.range && (value < key.range->lo || value > key.range->hi);
}

}  // namespace

int Saved<int>::read(Engine& e) const {
  const int value = stored(e);
  const int used = read_as(value);
  if (is_outside(*this, value)) warn_outside(e, *this, value, used);
  return used;
}

// A missing key gives the default silently. Text under a number's key gives 0 or the default, by
// the key's rule, with a warning; the range is not applied yet.
int Saved<int>::stored(Engine& e) const {
  const PrefValue* value = e.prefs().find(key);
  if (!value) return absent;
  if (const int* i = std::get_if<int>(value)) return *i;
  const int used = outside == Outside::Zero ? 0 : absent;
  warn_once(e, key, quoted_for_log(std::get<std::string>(*value)), used, "is not a number");
  return used;
}

// For a range of 0..100, a stored 130 becomes 100 under Nearest, 0 under Zero and stays 130 under
// AsStored. It logs nothing, so selected_car() can use it and choose its own warning.
int Saved<int>::read_as(int value) const {
  if (!is_outside(*this, value)) return value;
  switch (this->outside) {
    case Outside::Nearest:
      return std::clamp(value, range->lo, range->hi);
    case Outside::Zero:
      return 0;
    case Outside::AsStored:
      break;
  }
  return value;
}

// The range is not checked here; a value outside it is stored as given and corrected when read.
void Saved<int>::write(Engine& e, int value) const {
  e.prefs().set_int(key, value);
}

bool Saved<int>::present(Engine& e) const {
  return e.prefs().has_key(key);
}

std::string Saved<std::string>::read(Engine& e) const {
  Prefs& prefs = e.prefs();
  return prefs.has_key(key) ? prefs.get_string(key) : absent;
}

void Saved<std::string>::write(Engine& e, const std::string& value) const {
  e.prefs().set_string(key, value);
}

bool Saved<std::string>::present(Engine& e) const {
  return e.prefs().has_key(key);
}

namespace saved {

// Under AsStored a saved 2 is warned about but still comes back as 2, so callers that test for 1
// take the runner as not owned.
Saved<int> purchased_car(int item) {
  return {kPurchasedCar.key + std::to_string(item), 0, kFlag, Outside::AsStored};
}

Saved<int> best_time(int level) {
  return {"best_time_ms_" + std::to_string(level), 0, IntRange{0, std::numeric_limits<int>::max()}};
}

Saved<int> stars(int level) {
  return {"stars_" + std::to_string(level), 0, IntRange{0, 7}};
}

Saved<std::string> ghost(int level) {
  return {"ghost_" + std::to_string(level), ""};
}

// Runner 0 needs no purchase and is the fallback for one that is not owned. Calling read() here
// would log the range warning first, and warn_once() would then drop the ownership warning for the
// same value.
int selected_car(Engine& e) {
  int value = kSelectedCar.stored(e);
  int car = kSelectedCar.read_as(value);
  if (car != 0 && purchased_car(car).read(e) != 1) {
    warn_once(e, kSelectedCar.key, std::to_string(value), 0, "is not an owned runner");
    return 0;
  }
  if (is_outside(kSelectedCar, value)) warn_outside(e, kSelectedCar, value, car);
  return car;
}

void forget_warnings() {
  warned().clear();
}

}  // namespace saved
}  // namespace ps

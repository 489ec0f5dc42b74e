/*
 * Reads and writes the saved values, giving the declared default for an absent key and pulling
 * integers into their range. Reading never corrects the store: the odd value stays there, and a
 * shared map keeps its warning from repeating.
 */
#include "game/saved.h"

#include <algorithm>
#include <map>

#include "engine/engine.h"
#include "engine/prefs.h"

namespace ps {
namespace {

// Per key, the stored value last warned about, so a value read every frame or every race warns once.
std::map<std::string, int, std::less<>>& warned() {
  static std::map<std::string, int, std::less<>> values;
  return values;
}

void warn_once(Engine& e, const std::string& key, int stored, int used, const std::string& why) {
  auto [it, added] = warned().try_emplace(key, stored);
  // Only the latest value per key is remembered: reading 60, 60, 70, 60 warns three times.
  if (!added && it->second == stored) return;
  it->second = stored;
  e.log().info("warning: saved " + key + " = " + std::to_string(stored) + " " + why + "; read as " +
               std::to_string(used));
}

void warn_outside(Engine& e, const Saved<int>& key, int stored, int used) {
  // Dereferences the range, so callers come here only when clamping changed the value, which needs
  // a range.
  warn_once(e, key.key, stored, used,
            "is outside " + std::to_string(key.range->lo) + ".." + std::to_string(key.range->hi));
}

}  // namespace

int Saved<int>::read(Engine& e) const {
  int value = stored(e);
  int used = nearest_in_range(value);
  if (used != value) warn_outside(e, *this, value, used);
  return used;
}

int Saved<int>::stored(Engine& e) const {
  Prefs& prefs = e.prefs();
  return prefs.has_key(key) ? prefs.get_int(key) : absent;
}

int Saved<int>::nearest_in_range(int value) const {
  return range ? std::clamp(value, range->lo, range->hi) : value;
}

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

Saved<int> purchased_car(int item) {
  // Item 2 gives "PurchasedCar2", with no range and 0 when absent.
  return {kPurchasedCar.key + std::to_string(item), 0};
}

int selected_car(Engine& e) {
  // Takes the raw value because read would log its own range warning. A stored 7 becomes 3; if
  // runner 3 is not owned, the result is 0 with just the ownership warning.
  int value = kSelectedCar.stored(e);
  int car = kSelectedCar.nearest_in_range(value);
  if (car != 0 && purchased_car(car).read(e) != 1) {
    warn_once(e, kSelectedCar.key, value, 0, "is not an owned runner");
    return 0;
  }
  if (car != value) warn_outside(e, kSelectedCar, value, car);
  return car;
}

void forget_warnings() {
  warned().clear();
}

}  // namespace saved
}  // namespace ps

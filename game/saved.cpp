#include "game/saved.h"

#include "engine/engine.h"
#include "engine/prefs.h"

namespace ps {

int Saved<int>::read(Engine& e) const {
  Prefs& prefs = e.prefs();
  return prefs.has_key(key) ? prefs.get_int(key) : absent;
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
  return {kPurchasedCar.key + std::to_string(item), 0};
}

}  // namespace saved
}  // namespace ps

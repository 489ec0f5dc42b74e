/*
 * Folds bytes one by one into a running state, so adding "a" and then "b" hashes the same as
 * adding "ab".
 */
#include "app/runtime/fnv1a.h"

#include <cstdio>

namespace ps {

void Fnv1a::add(std::string_view bytes) {
  // Unsigned, since a negative char would sign-extend into the upper bits.
  for (unsigned char c : bytes) {
    h_ ^= c;
    h_ *= 0x100000001b3ull;
  }
}

std::string Fnv1a::hex() const {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h_));
  return buf;
}

std::string fnv1a_hex(std::string_view text) {
  Fnv1a h;
  h.add(text);
  return h.hex();
}

}  // namespace ps

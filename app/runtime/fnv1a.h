// FNV-1a (64-bit), the hash that names content versions and seals recordings, fed in pieces.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ps {

class Fnv1a {
 public:
  void add(std::string_view bytes);
  // 16 lowercase hex digits.
  std::string hex() const;

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

// FNV-1a of one text, as 16 hex digits.
std::string fnv1a_hex(std::string_view text);

}  // namespace ps

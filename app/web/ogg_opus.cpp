/*
 * Works out the playing time of an Ogg Opus file from its first and last page headers alone,
 * without decoding any audio.
 */
#include "app/web/ogg_opus.h"

#include <cstdint>

namespace ps {

namespace {

constexpr std::size_t kPageHeader = 27;  // through the segment count

std::uint64_t little_endian(std::string_view bytes, std::size_t at, int size) {
  std::uint64_t v = 0;
  for (int i = size - 1; i >= 0; --i)
    v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}

}  // namespace

std::optional<double> ogg_opus_seconds(std::string_view bytes) {
  if (bytes.size() < kPageHeader || bytes.substr(0, 4) != "OggS") return std::nullopt;
  // Byte 26 counts the segment table's bytes, which sit between header and payload: with one
  // segment the payload starts at 28.
  const std::size_t head = kPageHeader + static_cast<unsigned char>(bytes[26]);
  if (bytes.size() < head + 12 || bytes.substr(head, 8) != "OpusHead") return std::nullopt;
  const std::uint64_t pre_skip = little_endian(bytes, head + 10, 2);
  // The last page is the last capture pattern with a whole header after it.
  std::size_t last = bytes.rfind("OggS", bytes.size() - kPageHeader);
  if (last == std::string_view::npos) return std::nullopt;
  const std::uint64_t granule = little_endian(bytes, last + 6, 8);
  // A smaller granule would wrap the unsigned subtraction, and all ones means no packet ends on
  // that page. Granule 96312 with pre-skip 312 gives 2 seconds.
  if (granule < pre_skip || granule == ~std::uint64_t{0}) return std::nullopt;
  return static_cast<double>(granule - pre_skip) / 48000.0;
}

}  // namespace ps

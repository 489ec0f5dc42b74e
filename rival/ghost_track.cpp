/*
 * Holds a run as two parallel lists, positions and states, and turns it into checked text and
 * back. encode_ghost packs the numbers into bytes, and seal_ghost adds the check and the text
 * form. decode_ghost undoes this in the opposite order and refuses with GhostRefused whatever does
 * not fit, so a caller gets a whole track or none. Both directions must keep the same field order
 * and the same starting values for the deltas.
 */
#include "rival/ghost_track.h"

#include <zlib.h>

#include <array>
#include <bit>
#include <cmath>

namespace ps {
namespace {

constexpr std::string_view kMagic = "psg1";
// The text of the longest track there can be is far below this; anything longer is refused unread.
constexpr std::size_t kMaxTextChars = 256 * 1024;

// Base64: a character's index here is the six bits it stands for.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes become four characters, with = filling the last group. The single byte 0x4D gives 19
// and 16, so TQ==.
std::string to_text(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t n = 0;
    std::size_t have = std::min<std::size_t>(3, bytes.size() - i);
    for (std::size_t k = 0; k < 3; ++k)
      n = n << 8 | (k < have ? static_cast<std::uint8_t>(bytes[i + k]) : 0u);
    for (std::size_t k = 0; k < 4; ++k) out.push_back(k <= have ? kAlphabet[n >> (18 - 6 * k) & 63] : '=');
  }
  return out;
}

std::string from_text(std::string_view text) {
  if (text.empty() || text.size() % 4 != 0) throw GhostRefused("not ghost text");
  std::array<int, 256> value{};
  // Bytes outside the alphabet stay -1. That includes =, which is therefore refused anywhere but
  // in the final padding.
  value.fill(-1);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) value[static_cast<std::uint8_t>(kAlphabet[i])] = int(i);
  std::size_t pad = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t n = 0;
    // Only the last group may be padded; each padded character reads as 0 and takes one byte off
    // the output.
    std::size_t padded = i + 4 == text.size() ? pad : 0;
    for (std::size_t k = 0; k < 4; ++k) {
      int v = k < 4 - padded ? value[static_cast<std::uint8_t>(text[i + k])] : 0;
      if (v < 0) throw GhostRefused("not ghost text");
      n = n << 6 | static_cast<std::uint32_t>(v);
    }
    for (std::size_t k = 0; k < 3 - padded; ++k) out.push_back(static_cast<char>(n >> (16 - 8 * k) & 0xff));
  }
  return out;
}

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC 0x02.
// Zero still takes one byte.
void put_varint(std::string& out, std::uint64_t v) {
  do {
    auto byte = static_cast<std::uint8_t>(v & 0x7f);
    v >>= 7;
    out.push_back(static_cast<char>(v ? byte | 0x80 : byte));
  } while (v);
}

void put_u32(std::string& out, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>(v >> (8 * k) & 0xff));
}

// Puts the sign in the lowest bit so small changes either way stay short as varints: 0, -1, 1, -2
// become 0, 1, 2, 3.
std::uint64_t zigzag(std::int64_t v) {
  return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}

std::int64_t unzigzag(std::uint64_t v) {
  return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

std::uint32_t check_of(std::string_view bytes) {
  return static_cast<std::uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// Reads the packed bytes front to back. Every read goes through take, which refuses to pass the
// end. It holds only a view, so the bytes must outlive it.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  std::uint64_t varint() {
    std::uint64_t v = 0;
    // Ten bytes at most, enough for 64 bits; a number still unfinished after that is refused.
    for (int shift = 0; shift < 64; shift += 7) {
      auto byte = static_cast<std::uint8_t>(take(1)[0]);
      v |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
      if (!(byte & 0x80)) return v;
    }
    throw GhostRefused("damaged (a number runs on)");
  }
  // At most `most`, else refused with `what`.
  std::uint64_t varint_up_to(std::uint64_t most, const char* what) {
    std::uint64_t v = varint();
    if (v > most) throw GhostRefused(what);
    return v;
  }
  std::uint32_t u32() {
    std::string_view b = take(4);
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<std::uint8_t>(b[static_cast<std::size_t>(k)]);
    return v;
  }
  std::string_view take(std::size_t n) {
    if (bytes_.size() - at_ < n) throw GhostRefused("damaged (cut short)");
    std::string_view b = bytes_.substr(at_, n);
    at_ += n;
    return b;
  }
  bool done() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace

// Adds to both lists or to neither, so they keep equal length. The state is kept in eight bits.
bool GhostTrack::push(float position, int state) {
  if (full()) return false;
  positions_.push_back(position);
  states_.push_back(static_cast<std::uint8_t>(state));
  return true;
}

void GhostTrack::clear() {
  positions_.clear();
  states_.clear();
}

float GhostTrack::position(std::size_t step) const {
  // The empty test must come first, as size() - 1 would wrap round on an empty list.
  return positions_.empty() ? 0.0f : positions_[std::min(step, positions_.size() - 1)];
}

int GhostTrack::state(std::size_t step) const {
  return states_.empty() ? 0 : states_[std::min(step, states_.size() - 1)];
}

// Positions go as the change of the change of their bit patterns, so a steady run is a row of zeros,
// written as one count; states as runs of equal values. A check over all of it ends the bytes.
std::string encode_ghost(const GhostTrack& track, const GhostTrackKey& key) {
  // The order is mark, level, duration bits, step count, position tokens, run count, state runs;
  // decode_ghost reads the same order.
  std::string out(kMagic);
  put_varint(out, static_cast<std::uint64_t>(key.level));
  put_u32(out, std::bit_cast<std::uint32_t>(key.duration));
  put_varint(out, track.size());
  std::int64_t last = 0, last_change = 0;
  std::uint64_t zeros = 0;
  auto flush_zeros = [&] {
    // A set low bit marks a count of zeros, a clear one a single zigzag value. No token is written
    // for a count of 0, and the decoder refuses one.
    if (zeros) put_varint(out, zeros << 1 | 1);
    zeros = 0;
  };
  for (float p : track.positions()) {
    // Widened to 64 bits so the differences of 32-bit patterns keep their sign and cannot
    // overflow.
    auto bits = static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(p));
    std::int64_t change = bits - last;
    // Bit patterns 100, 110, 120, 130 change by 100, 10, 10, 10, so the second changes are 100,
    // -90, 0, 0 and the tokens 400, 358, 5.
    std::int64_t second = change - last_change;
    last = bits;
    last_change = change;
    if (second == 0) {
      ++zeros;
      continue;
    }
    // The waiting zeros belong before this value, so they are written first.
    flush_zeros();
    put_varint(out, zigzag(second) << 1);
  }
  flush_zeros();
  const auto& states = track.states();
  // Gathered apart because the number of runs has to be written ahead of them.
  std::string runs;
  std::uint64_t run_count = 0;
  for (std::size_t i = 0; i < states.size();) {
    std::size_t j = i;
    while (j < states.size() && states[j] == states[i]) ++j;
    put_varint(runs, j - i);
    runs.push_back(static_cast<char>(states[i]));
    ++run_count;
    i = j;
  }
  put_varint(out, run_count);
  out += runs;
  return seal_ghost(std::move(out));
}

std::string seal_ghost(std::string bytes) {
  // The check is worked out before put_u32 appends it, so it covers everything but itself.
  put_u32(bytes, check_of(bytes));
  return to_text(bytes);
}

// The count includes the four check bytes.
std::size_t encoded_ghost_bytes(std::string_view text) {
  return from_text(text).size();
}

GhostTrack decode_ghost(std::string_view text, const GhostTrackKey& expected) {
  if (text.size() > kMaxTextChars) throw GhostRefused("too long to be a ghost");
  std::string bytes = from_text(text);
  // The minimum length also keeps the subtraction of 4 below from wrapping round.
  if (bytes.size() < kMagic.size() + 4 || std::string_view(bytes).substr(0, kMagic.size()) != kMagic)
    throw GhostRefused("not ghost text");
  std::string_view body = std::string_view(bytes).substr(0, bytes.size() - 4);
  // The check is compared before any field is read, so damage is mostly reported here; the later
  // tests still hold for bytes whose check matches.
  if (Reader(std::string_view(bytes).substr(body.size())).u32() != check_of(body))
    throw GhostRefused("damaged (its check does not match)");
  Reader in(body);
  in.take(kMagic.size());
  if (in.varint() != static_cast<std::uint64_t>(expected.level)) throw GhostRefused("made on another level");
  // The duration was stored as raw bits, so exact equality is the right test and no rounding is
  // involved.
  if (std::bit_cast<float>(in.u32()) != expected.duration) throw GhostRefused("made on another track");
  // Bounded before it sizes the reserve below.
  auto steps = static_cast<std::size_t>(in.varint_up_to(GhostTrack::kMaxSteps, "longer than a ghost can be"));
  std::vector<float> positions;
  positions.reserve(steps);
  std::int64_t last = 0, last_change = 0;
  while (positions.size() < steps) {
    std::uint64_t token = in.varint();
    std::uint64_t repeat = token & 1 ? token >> 1 : 1;
    std::int64_t second = token & 1 ? 0 : unzigzag(token >> 1);
    // Comparing with the steps still to come avoids a sum that a huge count could overflow.
    if (repeat == 0 || repeat > steps - positions.size()) throw GhostRefused("damaged (steps do not add up)");
    for (std::uint64_t r = 0; r < repeat; ++r) {
      // Undoes the two differences. In a run of zeros second is 0, so the position goes on by the
      // same change each time.
      last_change += second;
      last += last_change;
      if (last < 0 || last > 0xffffffffLL) throw GhostRefused("damaged (a position out of range)");
      float p = std::bit_cast<float>(static_cast<std::uint32_t>(last));
      // Written as a negated test so that NaN, which fails both comparisons, is refused too.
      if (!(p >= 0 && p <= expected.duration)) throw GhostRefused("damaged (a position off the track)");
      positions.push_back(p);
    }
  }
  GhostTrack track;
  auto runs = in.varint_up_to(steps, "damaged (steps do not add up)");
  std::size_t at = 0;
  for (std::uint64_t r = 0; r < runs; ++r) {
    // The limit of steps - at keeps positions[at] in range; push cannot find the track full, since
    // steps is at most kMaxSteps.
    auto length = static_cast<std::size_t>(in.varint_up_to(steps - at, "damaged (steps do not add up)"));
    auto state = static_cast<std::uint8_t>(in.take(1)[0]);
    for (std::size_t k = 0; k < length; ++k, ++at) track.push(positions[at], state);
  }
  // Each step needs a state, and no bytes may be left over.
  if (at != steps || !in.done()) throw GhostRefused("damaged (steps do not add up)");
  return track;
}

}  // namespace ps

/*
 * Encodes pictures into a clip and reads one back, with both sides keeping the same running
 * picture. The encoder numbers colours in order of first use, compares each frame's indices with
 * those of the frame before, and deflates the spans that differ. The reader checks every length
 * once in its constructor, then draws each frame's spans over the picture it keeps, so frames
 * decode strictly in order and none can be skipped. Sizes pass the same range check both ways, and
 * bad input ends in a ClipFormatError.
 */
#include "services/clip_file.h"

#include <zlib.h>

#include <array>
#include <cstring>
#include <map>

namespace ps {

namespace {

// "PSC1", then width, height, frames a second, frame count and colour count (16 bits each, little end
// first), the colours (RGB), each frame's deflated size (32 bits) and the frames' zlib streams. A frame
// inflates to spans: pixels passed over (unchanged), a count, then that many palette indices, the two
// numbers 7 bits a byte, low first, the high bit saying another byte follows. The first frame changes a
// picture of colour 0.
constexpr char kMagic[4] = {'P', 'S', 'C', '1'};
// 14 bytes: the palette starts at offset 14, right after the five fields the reader takes from
// offsets 4, 6, 8, 10 and 12.
constexpr std::size_t kHeaderSize = sizeof kMagic + 5 * 2;

// Bytes of `value` above the given count are dropped silently, so callers check the range first.
void put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Does no bounds check of its own: the caller must know that `at + bytes` lies within `in`. The
// cast to unsigned char keeps bytes from 0x80 up from being sign-extended over the higher bits.
std::uint32_t get(const std::string& in, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= std::uint32_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return value;
}

// 300 becomes 0xAC 0x02: its low seven bits (0x2C) with the high bit set, then 300 >> 7 = 2. Zero
// still takes one byte.
void put_varint(std::string& out, std::size_t value) {
  for (; value >= 0x80; value >>= 7) out.push_back(static_cast<char>(0x80 | (value & 0x7f)));
  out.push_back(static_cast<char>(value));
}

// Takes longs so that the encoder's values are tested before they are cut to 16 bits; 0xffff
// frames is the most the header's count can hold.
void check_sizes(long width, long height, long fps, long frames) {
  if (width < 1 || height < 1 || width > kClipMaxSide || height > kClipMaxSide)
    throw ClipFormatError("a frame of " + std::to_string(width) + "x" + std::to_string(height) + " (1 to " +
                          std::to_string(kClipMaxSide) + " a side)");
  if (fps < 1 || fps > kClipMaxFps) throw ClipFormatError(std::to_string(fps) + " frames a second");
  if (frames < 1 || frames > 0xffff) throw ClipFormatError(std::to_string(frames) + " frames");
}

}  // namespace

std::string encode_clip(const ClipPictures& p) {
  check_sizes(p.width, p.height, p.fps, static_cast<long>(p.frames.size()));
  const std::size_t pixels = static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height);
  std::map<std::array<std::uint8_t, 3>, std::uint8_t> index_of;
  std::string palette;
  // `previous` starts as all zeros to match the reader, which fills its first picture with colour
  // 0.
  std::vector<std::uint8_t> indices(pixels), previous(pixels, 0);
  std::vector<std::string> deflated;
  for (const auto& frame : p.frames) {
    if (frame.size() != pixels * 3) throw ClipFormatError("a frame of the wrong size");
    for (std::size_t i = 0; i < pixels; ++i) {
      // Most pixels have the colour of the one before them.
      if (i == 0 || std::memcmp(&frame[3 * i], &frame[3 * i - 3], 3) != 0) {
        const std::array<std::uint8_t, 3> rgb{frame[3 * i], frame[3 * i + 1], frame[3 * i + 2]};
        // The size is taken before the insertion, so a new colour gets the next free index, which
        // is also its place in `palette`. A 257th colour would wrap to index 0, but the check
        // below throws before it is used.
        auto [at, added] = index_of.try_emplace(rgb, static_cast<std::uint8_t>(index_of.size()));
        if (added) {
          if (index_of.size() > 256) throw ClipFormatError("more than 256 colours");
          palette.append(rgb.begin(), rgb.end());
        }
        indices[i] = at->second;
      } else {
        indices[i] = indices[i - 1];
      }
    }
    std::string spans;
    // With previous 0 0 0 0 0 and indices 0 0 3 3 0, the first turn skips 2 and counts 2, writing
    // the bytes 2 2 3 3; the next skips the last pixel, finds nothing changed and stops without
    // writing a span.
    for (std::size_t i = 0; i < pixels;) {
      std::size_t skip = 0, count = 0;
      while (i + skip < pixels && indices[i + skip] == previous[i + skip]) ++skip;
      while (i + skip + count < pixels && indices[i + skip + count] != previous[i + skip + count]) ++count;
      if (count == 0) break;  // the rest stands still
      put_varint(spans, skip);
      put_varint(spans, count);
      spans.append(reinterpret_cast<const char*>(&indices[i + skip]), count);
      i += skip + count;
    }
    // The swap saves a copy: `indices` now holds the older picture, which the next frame
    // overwrites from pixel 0 on.
    previous.swap(indices);
    // A frame without changes has empty spans but still yields a complete zlib stream, which the
    // reader inflates to zero bytes.
    uLongf size = compressBound(spans.size());
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(spans.data()),
                  spans.size(), Z_BEST_COMPRESSION) != Z_OK)
      throw ClipFormatError("out of memory");
    out.resize(size);
    deflated.push_back(std::move(out));
  }
  std::string file(kMagic, sizeof kMagic);
  for (long v : {long(p.width), long(p.height), long(p.fps), long(p.frames.size()), long(index_of.size())})
    put(file, static_cast<std::uint32_t>(v), 2);
  file += palette;
  // All the sizes come before the first stream, so the reader can locate every frame without
  // inflating any.
  for (const std::string& d : deflated) put(file, static_cast<std::uint32_t>(d.size()), 4);
  for (const std::string& d : deflated) file += d;
  return file;
}

ClipFile::ClipFile(std::string bytes) : bytes_(std::move(bytes)) {
  if (bytes_.size() < sizeof kMagic || std::memcmp(bytes_.data(), kMagic, sizeof kMagic) != 0)
    throw ClipFormatError("not a clip of the game's own format");
  if (bytes_.size() < kHeaderSize) throw ClipFormatError("truncated in its header");
  width_ = static_cast<int>(get(bytes_, 4, 2));
  height_ = static_cast<int>(get(bytes_, 6, 2));
  fps_ = static_cast<int>(get(bytes_, 8, 2));
  const std::size_t frames = get(bytes_, 10, 2), colours = get(bytes_, 12, 2);
  check_sizes(width_, height_, fps_, static_cast<long>(frames));
  if (colours < 1 || colours > 256) throw ClipFormatError(std::to_string(colours) + " colours");
  // With 2 colours and 3 frames the streams start at 14 + 6 + 12 = 32. The size check that follows
  // must precede the palette and size-table reads, as `get` and the indexing don't check.
  frames_start_ = kHeaderSize + 3 * colours + 4 * frames;
  if (bytes_.size() < frames_start_) throw ClipFormatError("truncated in its header");
  for (std::size_t c = 0; c < colours; ++c) {
    const unsigned char rgba[4] = {static_cast<unsigned char>(bytes_[kHeaderSize + 3 * c]),
                                   static_cast<unsigned char>(bytes_[kHeaderSize + 3 * c + 1]),
                                   static_cast<unsigned char>(bytes_[kHeaderSize + 3 * c + 2]), 255};
    std::uint32_t colour;
    // Copying the bytes keeps R, G, B, A in memory order whatever the machine's byte order.
    std::memcpy(&colour, rgba, sizeof colour);
    palette_.push_back(colour);
  }
  std::size_t end = frames_start_;
  for (std::size_t f = 0; f < frames; ++f) {
    // Sizes become running end offsets. They may point past the data until the comparison after
    // the loop, on which `next` relies when it slices `bytes_`.
    end += get(bytes_, kHeaderSize + 3 * colours + 4 * f, 4);
    frame_ends_.push_back(end);
  }
  if (end != bytes_.size())
    throw ClipFormatError("its frames need " + std::to_string(end - frames_start_) + " bytes and " +
                          std::to_string(bytes_.size() - frames_start_) + " are there" +
                          (end > bytes_.size() ? " (truncated)" : ""));
  const std::size_t pixels = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  // The most a frame's spans can take: a pixel changed in every other one, or the whole picture.
  inflated_.resize(2 * pixels + 16);
  rgba_.resize(4 * pixels);
  // Colour 0 exists, since at least one colour was required above.
  for (std::size_t i = 0; i < pixels; ++i) std::memcpy(&rgba_[4 * i], &palette_[0], 4);
}

// Moves `next_` to the end so that later calls of `next` return false, because the kept picture
// may be half drawn. It returns the error rather than throwing it; the caller must throw.
ClipFormatError ClipFile::damaged(const char* why) {
  const int frame = next_;
  next_ = frame_count();
  return ClipFormatError("frame " + std::to_string(frame) + " " + why);
}

bool ClipFile::next(std::vector<std::uint8_t>& rgba) {
  if (next_ == frame_count()) return false;
  const std::size_t start = next_ == 0 ? frames_start_ : frame_ends_[next_ - 1];
  // `used` and `size` go in as the bytes available and the room for output, and come back as the
  // bytes consumed and written. A stream that ends before its stated size is refused too.
  uLong used = frame_ends_[next_] - start;
  uLongf size = inflated_.size();
  const int z =
      uncompress2(inflated_.data(), &size, reinterpret_cast<const Bytef*>(bytes_.data() + start), &used);
  if (z != Z_OK || used != frame_ends_[next_] - start) throw damaged("is damaged");
  // A damaged frame stops the clip before rgba is handed the half-drawn picture: the caller keeps the last
  // good one.
  const std::size_t pixels = rgba_.size() / 4;
  std::size_t at = 0, pixel = 0;
  // Reads at most four bytes, 28 bits, which is ample for the largest picture's 2048 * 2048 =
  // 4194304 pixels. 0xAC 0x02 gives 44 + (2 << 7) = 300.
  auto number = [&] {
    std::size_t value = 0;
    for (int shift = 0; at < size && shift < 28; shift += 7) {
      const std::uint8_t byte = inflated_[at++];
      value |= std::size_t(byte & 0x7f) << shift;
      if (!(byte & 0x80)) return value;
    }
    throw damaged("has a span cut short");
  };
  while (at < size) {
    // The declarators are evaluated left to right, so skip is read before count, as the encoder
    // wrote them.
    const std::size_t skip = number(), count = number();
    // Each subtraction stays at or above zero because the test before it has passed; adding skip
    // and count to `pixel` instead would need a thought for overflow. A zero count is never
    // written by the encoder.
    if (count == 0 || skip > pixels - pixel || count > pixels - pixel - skip || count > size - at)
      throw damaged("has a span out of bounds");
    for (std::size_t i = at; i < at + count; ++i)
      if (inflated_[i] >= palette_.size()) throw damaged("has a colour not in the clip");
    pixel += skip;
    for (std::size_t i = 0; i < count; ++i)
      std::memcpy(&rgba_[4 * (pixel + i)], &palette_[inflated_[at + i]], 4);
    pixel += count;
    at += count;
  }
  // A copy, not a move: `rgba_` is the base the next frame's spans are drawn on.
  rgba = rgba_;
  ++next_;
  return true;
}

}  // namespace ps

/*
 * Damages a small valid clip in one way at a time and checks that the fault is named, first by
 * ClipFile reading the bytes, then by ClipVideo reading them from disk. Faults in the header or
 * the sizes refuse the clip whole; a fault inside a frame shows when that frame is decoded, after
 * the good ones before it. The cases edit bytes at fixed offsets, so changing the small clip's
 * size, frames or colours means checking those offsets and the expected counts.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "services/clip_file.h"
#include "services/clip_video.h"
#include "tests/support/case_names.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

constexpr std::uint8_t kA[3] = {10, 20, 30}, kB[3] = {200, 100, 0}, kC[3] = {1, 2, 3};

// 8 x 4, three frames: the first of colours A and B, the second brings C, the third moves them about.
std::string small_clip() {
  ClipPictures p{8, 4, 10, {}};
  for (int f = 0; f < 3; ++f) {
    std::vector<std::uint8_t> rgb;
    for (int i = 0; i < 32; ++i) {
      // Colour A moves one pixel back with each frame: pixels 0 and 3 have it in the first, 2 and
      // 5 in the second. C is held back until the second frame, which the case that removes it
      // from the palette relies on.
      const std::uint8_t* c = (i + f) % 3 == 0 ? kA : (f > 0 && i % 5 == 0 ? kC : kB);
      rgb.insert(rgb.end(), c, c + 3);
    }
    p.frames.push_back(rgb);
  }
  return encode_clip(p);
}

// Writes a 16-bit field with its low byte first: 300 becomes 44, then 1.
void put16(std::string& b, std::size_t at, unsigned v) {
  b[at] = char(v & 0xff);
  b[at + 1] = char(v >> 8);
}

// Where the fields are: width at 4, height 6, fps 8, frames 10, colours 12, the palette from 14 and the
// three frames' sizes after the three colours' nine bytes, then the frames.
constexpr std::size_t kSizes = 14 + 9, kFrames = kSizes + 12;

// The small clip with its first frame's spans (inflated) replaced by `spans`.
std::string with_first_frame(const std::string& spans) {
  std::string b = small_clip();
  // compressBound gives room for the worst case; compress2 then sets size to the bytes really
  // written, and the string is cut to that.
  uLongf size = compressBound(spans.size());
  std::string deflated(size, '\0');
  compress2(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(spans.data()),
            spans.size(), Z_BEST_COMPRESSION);
  deflated.resize(size);
  const auto old = static_cast<unsigned char>(b[kSizes]);  // a small frame: one byte of its size
  b.replace(kFrames, old, deflated);
  // The size must follow the new data, or the clip would be refused for its total length before
  // any span was read. Writing one byte is enough while both the old and the new frame are under
  // 256 bytes.
  b[kSizes] = static_cast<char>(size);
  return b;
}

// One way to spoil the clip: the edit, done in place, and a piece of the message that both
// ClipFile and ClipVideo must give.
struct Damage {
  const char* what;
  std::function<void(std::string&)> damage;
  const char* says;
  int frames_before = -1;  // frames decoded before the damage shows; -1: refused whole
};

std::string_view case_label(const Damage& d) {
  return d.what;
}
void PrintTo(const Damage& d, std::ostream* os) {
  *os << d.what;
}

class DamagedClip : public testing::TestWithParam<Damage> {};

TEST_P(DamagedClip, IsRefusedWithItsReasonAndNothingPastTheDamageIsShown) {
  const Damage& d = GetParam();
  std::string bytes = small_clip();
  d.damage(bytes);

  std::vector<std::uint8_t> rgba;
  // Stays -1 if the constructor throws and becomes 0 once the clip has opened. A throw from next
  // skips the increment, so the value left is the number of whole frames decoded.
  int decoded = -1;
  std::string error;
  try {
    ClipFile clip(bytes);
    for (decoded = 0; clip.next(rgba); ++decoded) ASSERT_EQ(rgba.size(), 8u * 4u * 4u);
  } catch (const ClipFormatError& e) {
    error = e.what();
  }
  EXPECT_EQ(decoded, d.frames_before) << d.what;
  EXPECT_NE(error.find(d.says), std::string::npos) << d.what << ": " << error;

  const fs::path file = fs::temp_directory_path() / ("ps_damaged_" + std::to_string(getpid()) + ".clip");
  std::ofstream(file, std::ios::binary) << bytes;
  std::string why;
  // Preparing must fail even when the damage sits in the last frame, whereas opening below
  // succeeds if the header and sizes are sound.
  EXPECT_FALSE(ClipVideo().prepare(file.string(), why)) << d.what;
  EXPECT_NE(why.find(d.says), std::string::npos) << d.what << ": " << why;
  why.clear();
  auto stream = ClipVideo().open(file.string(), why);
  // Removed before the checks that can leave the test early, and before a frame is asked for, so
  // the stream must play without finding the file by name again.
  fs::remove(file);
  if (d.frames_before < 0) {
    EXPECT_EQ(stream, nullptr) << d.what;
    return;
  }
  ASSERT_NE(stream, nullptr) << why;
  // Played, the clip ends at the damage and holds the last good frame (none when the first is damaged).
  const ClipFrame* last = stream->frame_at(10);
  if (d.frames_before == 0) {
    EXPECT_EQ(last, nullptr) << d.what;
  } else {
    ASSERT_NE(last, nullptr) << d.what;
    // Indices count from 0: with two good frames, frame 1 is held.
    EXPECT_EQ(last->index, d.frames_before - 1) << d.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    ClipFile, DamagedClip,
    testing::Values(Damage{"empty", [](std::string& b) { b.clear(); }, "not a clip"},
                    Damage{"another format", [](std::string& b) { b = "this is not a video"; }, "not a clip"},
                    Damage{"cut in the header", [](std::string& b) { b.resize(9); },
                           "truncated in its header"},
                    Damage{"cut in the frame sizes", [](std::string& b) { b.resize(kSizes + 5); },
                           "truncated in its header"},
                    Damage{"cut in the last frame", [](std::string& b) { b.pop_back(); }, "(truncated)"},
                    Damage{"a byte past the end", [](std::string& b) { b += 'x'; }, "are there"},
                    Damage{"no width", [](std::string& b) { put16(b, 4, 0); }, "a frame of 0x4"},
                    Damage{"too tall", [](std::string& b) { put16(b, 6, 4096); }, "a frame of 8x4096"},
                    Damage{"no frames a second", [](std::string& b) { put16(b, 8, 0); }, "0 frames a second"},
                    Damage{"no frames", [](std::string& b) { put16(b, 10, 0); }, "0 frames"},
                    Damage{"no colours", [](std::string& b) { put16(b, 12, 0); }, "0 colours"},
                    Damage{"too many colours", [](std::string& b) { put16(b, 12, 300); }, "300 colours"},
                    Damage{"a byte moved from the first frame's size to the second's",
                           [](std::string& b) {
                             // The sum of the sizes stays the same, so the length check passes,
                             // and the first frame loses its last byte to the second.
                             --b[kSizes];
                             ++b[kSizes + 4];
                           },
                           "frame 0 is damaged", 0},
                    Damage{"a flipped bit in the last frame", [](std::string& b) { b[b.size() - 3] ^= 1; },
                           "frame 2 is damaged", 2},
                    Damage{"a span past the picture",
                           [](std::string& b) {
                             // A span is a start, a count and that many palette indices. Start 30
                             // with 5 pixels would end at 35, but the picture has 32.
                             b = with_first_frame({30, 5, 0, 0, 0, 0, 0});
                           },
                           "frame 0 has a span out of bounds", 0},
                    Damage{"a span of no pixels",
                           [](std::string& b) {
                             // The braces make a string of two zero bytes, start 0 and count 0,
                             // not an empty string.
                             b = with_first_frame({0, 0});
                           },
                           "frame 0 has a span out of bounds", 0},
                    Damage{"a span with fewer indices than it counts",
                           [](std::string& b) {
                             // Nine indices are promised and one is there.
                             b = with_first_frame({0, 9, 1});
                           },
                           "frame 0 has a span out of bounds", 0},
                    Damage{"a span's count cut short",
                           [](std::string& b) {
                             // The high bit says that the count goes on in another byte, and none
                             // follows. The cast is needed where char is signed, as 128 would not
                             // fit in the braces.
                             b = with_first_frame({0, char(0x80)});
                           },
                           "frame 0 has a span cut short", 0},
                    Damage{"an index past the palette",
                           [](std::string& b) {
                             // Three colours have indices 0 to 2, so 3 is the first one outside.
                             b = with_first_frame({0, 1, 3});
                           },
                           "frame 0 has a colour not in the clip", 0},
                    Damage{"the last colour gone from the palette",
                           [](std::string& b) {
                             put16(b, 12, 2);
                             // Takes out the third colour's three bytes to match the lowered
                             // count, so the header still agrees with the file. The first frame
                             // uses the other two colours and decodes; the second needs the
                             // missing one.
                             b.erase(14 + 6, 3);
                           },
                           "frame 1 has a colour not in the clip", 1}),
    test::CaseNames{});

}  // namespace
}  // namespace ps

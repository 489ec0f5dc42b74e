// The browser page's sounds: app/web/pack_sounds.mjs encoding the committed WAV files with Debian's opusenc,
// and the true length the page loops them at (app/web/ogg_opus.h) read back from what it wrote.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/web/ogg_opus.h"
#include "engine/file_text.h"
#include "tests/support/temp_path.h"

namespace ps::test {
namespace {

namespace fs = std::filesystem;

std::string pack_command(const fs::path& out, const std::vector<fs::path>& inputs) {
  std::string cmd = "node '" + std::string(PS_SOURCE_DIR) + "/app/web/pack_sounds.mjs' '" + PS_OPUSENC +
                    "' '" + out.string() + "'";
  for (const fs::path& in : inputs) cmd += " '" + in.string() + "'";
  return cmd;
}

bool packer_missing() {
  return std::system("command -v node >/dev/null 2>&1") != 0 || std::string(PS_OPUSENC).empty();
}

// Samples over rate, read by SDL as the desktop reads the clip.
double wav_seconds(const fs::path& file) {
  SDL_AudioSpec format{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.c_str(), &format, &data, &length)) {
    ADD_FAILURE() << file << ": " << SDL_GetError();
    return 0;
  }
  SDL_FreeWAV(data);
  return static_cast<double>(length / sizeof(Sint16)) / format.freq;
}

TEST(PageSounds, PackedCopiesAreOggOpusOfTheOriginalsLengthAtAFractionOfTheBytes) {
  if (packer_missing()) GTEST_SKIP() << "node or opusenc is not installed";
  const fs::path src = fs::path(PS_SOURCE_DIR) / "content/sounds";
  const fs::path out = test_temp_path("page_sounds");
  fs::remove_all(out);
  std::vector<fs::path> sounds;
  for (const auto& e : fs::directory_iterator(src))
    if (e.path().extension() == ".wav") sounds.push_back(e.path());
  ASSERT_FALSE(sounds.empty());
  const std::string cmd = pack_command(out, sounds);
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::uintmax_t original = 0, packed = 0;
  for (const fs::path& wav : sounds) {
    SCOPED_TRACE(wav.filename().string());
    const fs::path opus = out / wav.filename().replace_extension(".opus");
    const std::optional<double> seconds = ogg_opus_seconds(read_whole_file(opus).text);
    ASSERT_TRUE(seconds.has_value());
    // To the sample at Opus's 48 kHz: a loop wraps at its last real sample, a one-shot gains no tail.
    EXPECT_NEAR(*seconds, wav_seconds(wav), 1.0 / 48000);
    original += fs::file_size(wav);
    packed += fs::file_size(opus);
  }
  // 24 kbit/s against 22 050 16-bit samples a second, headers and short clips included.
  EXPECT_LT(packed * 10, original);
  fs::remove_all(out);
}

TEST(PageSounds, AFileThatIsNotMonoPcmIsRefusedByName) {
  if (packer_missing()) GTEST_SKIP() << "node or opusenc is not installed";
  const fs::path dir = test_temp_path("page_sounds_bad");
  fs::create_directories(dir);
  std::ofstream(dir / "odd.wav", std::ios::binary) << std::string("RIFF\x04\x00\x00\x00WAVE", 12);
  const std::string cmd =
      pack_command(dir / "out", {dir / "odd.wav"}) + " 2>'" + (dir / "err").string() + "'";
  const int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  EXPECT_NE(read_whole_file(dir / "err").text.find("odd.wav: no fmt or data chunk"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "out" / "odd.opus"));
  fs::remove_all(dir);
}

// Anything but an Ogg stream whose first packet is an Opus header has no length, rather than a wrong one.
TEST(PageSounds, OnlyAnOggOpusStreamHasALength) {
  std::string page = "OggS" + std::string(22, '\0') + std::string(1, '\x01') + std::string(1, '\x13');
  std::string opus = page + "OpusHead" + std::string(11, '\0');
  opus[26 + 2 + 10] = '\x38';  // pre-skip 312
  opus[26 + 2 + 11] = '\x01';
  std::string with_end = opus + page;
  with_end[opus.size() + 6] = '\xb8';  // granule 312 + 48 000
  with_end[opus.size() + 7] = '\xbc';
  with_end[opus.size() + 8] = '\x00';
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<double> seconds;
  };
  const std::vector<Case> cases = {
      {"nothing", "", std::nullopt},
      {"not Ogg", "RIFF" + std::string(60, '\0'), std::nullopt},
      {"Ogg of another codec", page + "OpusTags" + std::string(11, '\0'), std::nullopt},
      {"a header whose end lies before its pre-skip", opus, std::nullopt},
      {"a second of Opus", with_end, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ogg_opus_seconds(c.bytes), c.seconds);
  }
}

}  // namespace
}  // namespace ps::test

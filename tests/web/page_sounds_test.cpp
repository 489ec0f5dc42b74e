// The browser page's sounds (app/web/pack_sounds.mjs, IMA ADPCM) read back by SDL_LoadWAV, the loader the
// page's sound player uses, against the committed PCM files they were made from.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/file_text.h"
#include "tests/support/temp_path.h"

namespace ps::test {
namespace {

namespace fs = std::filesystem;

struct Wav {
  SDL_AudioSpec format{};
  std::vector<Sint16> samples;
};

Wav load(const fs::path& file) {
  Wav w;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.c_str(), &w.format, &data, &length)) {
    ADD_FAILURE() << file << ": " << SDL_GetError();
    return w;
  }
  w.samples.assign(reinterpret_cast<Sint16*>(data), reinterpret_cast<Sint16*>(data + length));
  SDL_FreeWAV(data);
  return w;
}

// Signal to error in decibels.
double snr_db(const std::vector<Sint16>& signal, const std::vector<Sint16>& copy) {
  double power = 0, noise = 0;
  for (std::size_t i = 0; i < signal.size(); ++i) {
    power += double(signal[i]) * signal[i];
    noise += (double(signal[i]) - copy[i]) * (double(signal[i]) - copy[i]);
  }
  return 10 * std::log10(power / std::max(noise, 1.0));
}

TEST(PageSounds, PackedCopiesDecodeToTheSameLengthAndCloseToTheOriginals) {
  if (std::system("command -v node >/dev/null 2>&1") != 0) GTEST_SKIP() << "node is not installed";
  const fs::path src = fs::path(PS_SOURCE_DIR) / "content/sounds";
  const fs::path out = test_temp_path("page_sounds");
  fs::remove_all(out);
  std::string cmd =
      "node '" + std::string(PS_SOURCE_DIR) + "/app/web/pack_sounds.mjs' '" + out.string() + "'";
  std::vector<fs::path> sounds;
  for (const auto& e : fs::directory_iterator(src))
    if (e.path().extension() == ".wav") {
      sounds.push_back(e.path());
      cmd += " '" + e.path().string() + "'";
    }
  ASSERT_FALSE(sounds.empty());
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  // As the page reads them (WebGame): the fact chunk's length, not the padded last block's.
  SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate");
  for (const fs::path& original : sounds) {
    SCOPED_TRACE(original.filename().string());
    const fs::path packed = out / original.filename();
    const Wav a = load(original), b = load(packed);
    EXPECT_EQ(b.format.freq, a.format.freq);
    EXPECT_EQ(b.format.format, AUDIO_S16SYS);
    EXPECT_EQ(b.format.channels, 1);
    // Exactly as long: a looping sound keeps its seam, a short one gains no tail.
    ASSERT_EQ(b.samples.size(), a.samples.size());
    EXPECT_GT(snr_db(a.samples, b.samples), 20.0);
    EXPECT_LT(fs::file_size(packed) * 3, fs::file_size(original) + 200);
  }
  fs::remove_all(out);
}

TEST(PageSounds, AFileThatIsNotMonoPcmIsRefusedByName) {
  if (std::system("command -v node >/dev/null 2>&1") != 0) GTEST_SKIP() << "node is not installed";
  const fs::path dir = test_temp_path("page_sounds_bad");
  fs::create_directories(dir);
  std::ofstream(dir / "odd.wav", std::ios::binary) << std::string("RIFF\x04\x00\x00\x00WAVE", 12);
  const std::string cmd = "node '" + std::string(PS_SOURCE_DIR) + "/app/web/pack_sounds.mjs' '" +
                          (dir / "out").string() + "' '" + (dir / "odd.wav").string() + "' 2>'" +
                          (dir / "err").string() + "'";
  const int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  EXPECT_NE(read_whole_file(dir / "err").text.find("odd.wav: no fmt or data chunk"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "out" / "odd.wav"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ps::test

/*
 * Checks the sound generator's WAV output in three ways: byte for byte against the committed
 * files, by the share of energy the two music tracks have in certain frequency bands, and by the
 * sample values at each clip's ends. The last two work on decoded samples, which generated() keys
 * by file name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "engine/file_text.h"
#include "tools/sound_gen/sounds.h"

namespace ps::test {
namespace {

constexpr double kSoundRate = 22050;

std::vector<double> samples_of(const SoundFile& f) {
  // Skips a 44-byte header and reads two bytes a sample, so 1044 bytes give 500 samples. The file
  // must hold at least 44 bytes, as the subtraction is unsigned.
  std::vector<double> out((f.wav.size() - 44) / 2);
  for (std::size_t i = 0; i < out.size(); ++i) {
    std::int16_t v;
    std::memcpy(&v, f.wav.data() + 44 + 2 * i, 2);
    out[i] = v / 32768.0;
  }
  return out;
}

// Two one-pole filters in a row, low-pass or high-pass at `hz`.
std::vector<double> filtered(std::vector<double> x, double hz, bool low) {
  // The share of the old output kept at each sample: at 150 Hz about 0.958, so y moves some 4%
  // towards the input.
  const double a = std::exp(-2 * 3.141592653589793 * hz / kSoundRate);
  for (int pass = 0; pass < 2; ++pass) {
    double y = 0;
    for (double& v : x) {
      y = (1 - a) * v + a * y;
      // High-pass is what the low-pass leaves over. Writing in place feeds the first pass's output
      // to the second.
      v = low ? y : v - y;
    }
  }
  return x;
}

// A sum, not a mean, so it grows with length: compare only signals of equal length, as the ratios
// below do.
double energy(const std::vector<double>& x) {
  double e = 0;
  for (double v : x) e += v * v;
  return e;
}

std::map<std::string, std::vector<double>> generated() {
  std::map<std::string, std::vector<double>> out;
  for (const SoundFile& f : generate_sounds()) out[f.name] = samples_of(f);
  return out;
}

TEST(Sounds, CommittedFilesAreTheGeneratorsOutput) {
  auto sounds = generate_sounds();
  ASSERT_EQ(sounds.size(), 12u);
  for (const SoundFile& f : sounds) {
    const FileText committed = read_whole_file(std::string(PS_SOURCE_DIR) + "/content/sounds/" + f.name);
    ASSERT_TRUE(committed.ok()) << f.name << " is missing: run sound_gen content/sounds";
    EXPECT_TRUE(committed.text == std::string(f.wav.begin(), f.wav.end()))
        << f.name << " differs from the generator's output";
    ASSERT_GT(f.wav.size(), 44u);
    EXPECT_EQ(std::string(f.wav.begin(), f.wav.begin() + 4), "RIFF");
  }
}

// A phone's speaker gives next to nothing below 150 Hz: the music keeps its weight where it is heard.
TEST(Sounds, TheMusicSitsWhereAPhoneSpeakerPlaysIt) {
  auto sounds = generated();
  for (const char* name : {"menu.wav", "race.wav"}) {
    const auto& x = sounds.at(name);
    const double all = energy(x);
    const double low = energy(filtered(x, 150, true)) / all;
    // Low-pass at 4000 Hz, then high-pass at 300 Hz, leaves the band between them.
    const double presence = energy(filtered(filtered(x, 4000, true), 300, false)) / all;
    EXPECT_LT(low, 0.25) << name;
    EXPECT_GT(presence, 0.4) << name;
  }
  EXPECT_GT(sounds.at("race.wav").size(), 12 * kSoundRate) << "the race theme repeats too often in a race";
}

// A loop's end runs into its start as its own samples run into each other; a one-shot starts and ends in
// silence, so neither clicks.
TEST(Sounds, LoopsHaveNoSeamAndOneShotsFadeInAndOut) {
  for (const auto& [name, x] : generated()) {
    if (name == "menu.wav" || name == "race.wav") {
      std::vector<double> steps;
      for (std::size_t i = 1; i < x.size(); ++i) steps.push_back(std::fabs(x[i] - x[i - 1]));
      // Only the element at this index is sure to be in its sorted place: for 200 steps index 198,
      // which the seam may not exceed.
      std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
      EXPECT_LE(std::fabs(x.front() - x.back()), steps[steps.size() * 99 / 100]) << name;
    } else {
      // In 16-bit samples the start may reach 327 and the end only 32.
      EXPECT_LT(std::fabs(x.front()), 0.01) << name;
      EXPECT_LT(std::fabs(x.back()), 0.001) << name;
    }
  }
}

}  // namespace
}  // namespace ps::test

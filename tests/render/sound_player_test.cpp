// The sound player through SDL's disk audio driver: what the window would send to the speakers, sample by
// sample.
#include "render/sound_player.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/effects.h"
#include "engine/engine.h"
#include "engine/file_text.h"

namespace ps::test {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 22050;

// A quarter of a second of samples that are never 0 and rarely repeat, so the clip is told apart anywhere.
std::vector<std::int16_t> tone() {
  std::vector<std::int16_t> s(kRate / 4);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>(1 + (i * 37) % 20000);
  return s;
}

void write_wav(const fs::path& file, const std::vector<std::int16_t>& samples) {
  auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::ofstream o(file, std::ios::binary);
  o.write("RIFF", 4);
  u32(o, 36 + bytes);
  o.write("WAVEfmt ", 8);
  u32(o, 16);
  u16(o, 1);
  u16(o, 1);
  u32(o, kRate);
  u32(o, kRate * 2);
  u16(o, 2);
  u16(o, 16);
  o.write("data", 4);
  u32(o, bytes);
  o.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

class SoundPlayerOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("sound_player_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    write_wav(dir_ / "tone.wav", tone());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir_ / "out.raw").c_str(), 1);
    // Longer than the clip: the player ends a voice once its source is done on the game clock.
    engine.load_scene_text(
        R"({"objects":[{"name":"s","components":[{"type":"AudioSource","clip":"tone.wav","length":2}]}]})",
        "sounds");
    source = &engine.find("s")->require_component<AudioSource>();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Plays the source and runs `frames` game frames in real time, the player synced after each as the window
  // does (`frozen`: the window in the background), then closes the device and returns every sample it got.
  // With `thawed_after`, the freeze ends after that many frames (a full-screen ad closing).
  std::vector<std::int16_t> heard(int frames, bool frozen = false, int thawed_after = -1) {
    {
      SoundPlayer player(dir_);
      EXPECT_TRUE(player.available()) << SDL_GetError();
      source->play();
      for (int f = 0; f < frames; ++f) {
        engine.step();
        player.sync(engine, frozen && (thawed_after < 0 || f < thawed_after));
        SDL_Delay(1000 / 60);
      }
    }
    const std::string raw = read_whole_file(dir_ / "out.raw").text;
    std::vector<std::int16_t> out(raw.size() / 2);
    std::copy_n(raw.data(), out.size() * 2, reinterpret_cast<char*>(out.data()));
    return out;
  }

  fs::path dir_;
  Engine engine;
  AudioSource* source = nullptr;
};

// However many frames its play lasts, a sound started once is heard once, whole, and then nothing; also a
// jingle that a full-screen ad covers from its start to past its end on the game clock: it is heard once the
// ad closes.
TEST_F(SoundPlayerOutput, ASoundStartedOnceIsHeardOnceInFull) {
  for (bool covered : {false, true}) {
    SCOPED_TRACE(covered ? "under an ad for its whole length" : "in the open");
    const std::vector<std::int16_t> out = covered ? heard(190, true, 140) : heard(45), clip = tone();
    const auto start = std::find_if(out.begin(), out.end(), [](std::int16_t s) { return s != 0; });
    ASSERT_NE(start, out.end()) << "nothing was heard in " << out.size() << " samples";
    ASSERT_GE(out.end() - start, static_cast<std::ptrdiff_t>(clip.size()))
        << "the output ends inside the clip";
    const auto differs = std::mismatch(clip.begin(), clip.end(), start);
    EXPECT_TRUE(differs.first == clip.end())
        << "the clip is not heard as it is from its start: sample " << differs.first - clip.begin() << " is "
        << *differs.second << ", not " << *differs.first;
    EXPECT_TRUE(std::all_of(start + static_cast<std::ptrdiff_t>(clip.size()), out.end(), [](std::int16_t s) {
      return s == 0;
    })) << "the clip is heard again";
  }
}

// The sound switch off pauses the engine's audio, and a window in the background freezes the game: either
// way the speakers get silence, even for a sound asked to play.
TEST_F(SoundPlayerOutput, WithTheSoundOffOrTheWindowAwayNothingIsHeard) {
  for (bool switched_off : {true, false}) {
    SCOPED_TRACE(switched_off ? "the sound switched off" : "the window in the background");
    engine.set_audio_paused(switched_off);
    const std::vector<std::int16_t> out = heard(30, !switched_off);
    EXPECT_GT(out.size(), 1000u) << "the device ran";
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::int16_t s) { return s == 0; }));
  }
}

}  // namespace
}  // namespace ps::test

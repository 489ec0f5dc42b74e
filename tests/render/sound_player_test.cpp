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
#include <functional>
#include <memory>
#include <vector>

#include "engine/effects.h"
#include "engine/engine.h"
#include "engine/file_text.h"
#include "engine/prefs.h"
#include "game/player_options.h"
#include "render/sdl_sound_output.h"

namespace ps::test {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 22050;

// A quarter of a second of samples that are never 0, even turned down, and rarely repeat, so the clip is
// told apart anywhere.
std::vector<std::int16_t> tone() {
  std::vector<std::int16_t> s(kRate / 4);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>(256 + (i * 37) % 20000);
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
    engine.set_prefs(Prefs::in_memory());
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
  // `each_frame` runs before each frame (the player changing an option).
  std::vector<std::int16_t> heard(int frames, bool frozen = false, int thawed_after = -1,
                                  const std::function<void(int)>& each_frame = {}) {
    {
      SoundPlayer player(std::make_unique<SdlSoundOutput>(dir_));
      EXPECT_TRUE(player.available()) << SDL_GetError();
      source->play();
      for (int f = 0; f < frames; ++f) {
        if (each_frame) each_frame(f);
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

struct LevelCase {
  const char* name;
  bool loop;  // a looped source is music
  int music;
  int effects;
  int mixer_volume;  // of AudioMixer::kFullVolume
};

// The music volume scales what loops and only that, the effects volume everything else, sample for sample.
TEST_F(SoundPlayerOutput, TheMusicAndEffectsVolumesScaleTheirOwnSoundsOnly) {
  const LevelCase cases[] = {
      {"an effect at half", false, 100, 50, 64},     {"an effect, the music off", false, 0, 100, 128},
      {"the music at a quarter", true, 25, 100, 32}, {"the music, the effects off", true, 100, 0, 128},
      {"an effect off", false, 100, 0, 0},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.name);
    source->loop = c.loop;
    PlayerOptions o;
    o.music_volume = c.music;
    o.effects_volume = c.effects;
    write_player_options(engine, o);
    const std::vector<std::int16_t> out = heard(25), clip = tone();
    const auto start = std::find_if(out.begin(), out.end(), [](std::int16_t s) { return s != 0; });
    if (c.mixer_volume == 0) {
      EXPECT_EQ(start, out.end()) << "something was heard";
      continue;
    }
    ASSERT_GE(out.end() - start, static_cast<std::ptrdiff_t>(clip.size())) << "the clip was not heard whole";
    for (std::size_t i = 0; i < clip.size(); ++i)
      ASSERT_EQ(start[static_cast<std::ptrdiff_t>(i)], clip[i] * c.mixer_volume / 128) << "sample " << i;
  }
}

// Turned down while it plays, the music goes silent within a display refresh or two, and nothing else
// changes.
TEST_F(SoundPlayerOutput, TheMusicTurnedDownWhilePlayingFallsSilent) {
  source->loop = true;
  const std::vector<std::int16_t> out = heard(40, false, -1, [this](int frame) {
    if (frame != 20) return;
    PlayerOptions o = player_options(engine);
    o.music_volume = 0;
    write_player_options(engine, o);
  });
  const auto start = std::find_if(out.begin(), out.end(), [](std::int16_t s) { return s != 0; });
  ASSERT_NE(start, out.end()) << "the music was never heard";
  const auto last = std::find_if(out.rbegin(), out.rend(), [](std::int16_t s) { return s != 0; });
  const auto heard_for = (out.rend() - last) - (start - out.begin());
  EXPECT_GT(heard_for, kRate * 15 / 60) << "the music stopped before it was turned down";
  EXPECT_LT(out.rend() - last, static_cast<std::ptrdiff_t>(out.size()) - kRate / 10)
      << "the music went on after it was turned down";
}

}  // namespace
}  // namespace ps::test

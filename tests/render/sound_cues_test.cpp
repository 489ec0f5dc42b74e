/*
 * Drives AudioSource components in a bare engine and checks what SoundCues reports at each look:
 * voices to start, to stop or to change in volume. The tests go through starts_after, which steps
 * the engine, looks once and keeps the whole report in `last`. Since `cues` remembers earlier
 * looks, each expectation depends on the looks taken before it in the same test.
 */
#include <gtest/gtest.h>

#include "engine/builtins.h"
#include "engine/engine.h"
#include "render/sound_cues.h"

namespace ps::test {
namespace {

class SoundCuesTest : public ::testing::Test {
 protected:
  AudioSource& source(const char* name, const char* clip, bool loop = false) {
    auto& s = engine.create_object(name).add_component<AudioSource>();
    s.clip = clip;
    s.loop = loop;
    // Short enough for a clip that does not loop to run out within the 60 frames one test steps.
    s.length = 0.5f;
    return s;
  }
  // The clips started by one look, after `frames` fixed frames.
  std::vector<std::string> starts_after(int frames) {
    // With 0 frames the look comes without a step, so it sees only what the test did since the
    // previous look.
    for (int i = 0; i < frames; ++i) engine.step();
    last = cues.look(engine);
    std::vector<std::string> clips;
    for (const auto& s : last.starts) clips.push_back(s.clip);
    return clips;
  }
  Engine engine;
  SoundCues cues;
  SoundCues::Changes last;
};

using Clips = std::vector<std::string>;

TEST_F(SoundCuesTest, APlayStartsOneVoiceHoweverLongItSounds) {
  auto& music = source("music", "race.wav", true);
  EXPECT_EQ(starts_after(1), Clips{});
  music.play();
  EXPECT_EQ(starts_after(1), Clips{"race.wav"});
  // Sixty frames outlast the clip's half second, so going round the loop must not count as a new
  // play.
  for (int refresh = 0; refresh < 30; ++refresh) ASSERT_EQ(starts_after(2), Clips{}) << "refresh " << refresh;
  EXPECT_EQ(cues.voices(), 1u);
}

// Ducking music under a result changes the voice's volume once, without restarting it.
TEST_F(SoundCuesTest, AVolumeChangedWhileSoundingIsSentOnceToItsVoice) {
  auto& music = source("music", "race.wav", true);
  music.play();
  ASSERT_EQ(starts_after(1), Clips{"race.wav"});
  // Copied out because the next starts_after overwrites `last`.
  const auto voice = last.starts[0].voice;
  music.volume = 0.3f;
  EXPECT_EQ(starts_after(1), Clips{});
  ASSERT_EQ(last.volumes.size(), 1u);
  EXPECT_EQ(last.volumes[0].voice, voice);
  EXPECT_FLOAT_EQ(last.volumes[0].volume, 0.3f);
  starts_after(1);
  EXPECT_TRUE(last.volumes.empty());
}

TEST_F(SoundCuesTest, WhatSoundedBeforeTheFirstLookIsStartedByIt) {
  source("menu_music", "menu.wav", true).play();
  source("silent", "click.wav");
  EXPECT_EQ(starts_after(3), Clips{"menu.wav"});
}

TEST_F(SoundCuesTest, PlaysBetweenTwoLooksRestartTheVoiceOnce) {
  auto& click = source("click", "click.wav");
  click.play();
  ASSERT_EQ(starts_after(1), Clips{"click.wav"});
  const auto first = last.starts[0].voice;
  click.play();
  click.play();
  // Two plays collapse into one start, and the restart shows as a stop of the old voice beside it.
  EXPECT_EQ(starts_after(0), Clips{"click.wav"});
  EXPECT_EQ(last.stops, std::vector<std::uint64_t>{first});
}

TEST_F(SoundCuesTest, AVoiceEndsWhenItsSourceStopsIsDisabledOrIsDestroyed) {
  auto& once = source("once", "win.wav");
  auto& stopped = source("stopped", "lose.wav", true);
  auto& hidden = source("hidden", "menu.wav", true);
  auto& gone = source("gone", "race.wav", true);
  for (auto* s : {&once, &stopped, &hidden, &gone}) s->play();
  // All four voices must be sounding first, or the four stops counted below would prove nothing.
  ASSERT_EQ(starts_after(1).size(), 4u);
  stopped.stop();
  hidden.game_object().set_active(false);
  engine.destroy(gone.game_object());
  EXPECT_EQ(starts_after(60), Clips{});  // the once-only clip ran its length, too
  EXPECT_EQ(last.stops.size(), 4u);
  EXPECT_EQ(cues.voices(), 0u);
}

TEST_F(SoundCuesTest, APlayStoppedBeforeTheLookStartsNothing) {
  auto& click = source("click", "click.wav");
  EXPECT_EQ(starts_after(1), Clips{});
  click.play();
  click.stop();
  EXPECT_EQ(starts_after(0), Clips{});
}

}  // namespace
}  // namespace ps::test

/*
 * Drives the mixer without a sound device: each test starts plays on its own mixer and pulls
 * samples out with mixed. Every pull moves the sounds on, so the expected values depend on the
 * pulls made before.
 */
#include "render/audio_mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace ps {
namespace {

std::vector<std::int16_t> mixed(AudioMixer& m, std::size_t samples) {
  std::vector<std::int16_t> out(samples, 7);  // whatever the device buffer held is overwritten
  m.mix(out.data(), out.size());
  return out;
}

TEST(AudioMixer, AddsPlaysAtTheirVolumeClipsAndEndsAOnceSoundAtItsEnd) {
  AudioMixer m;
  const SoundSamples loud{30000, -30000, 100, 100};
  m.play(loud, false, AudioMixer::kFullVolume);
  const AudioMixer::Play half = m.play(loud, false, AudioMixer::kFullVolume / 2);
  // The first sample is 30000 + 15000 = 45000, clipped to 32767; the third is 100 + 50 = 150. The
  // last two lie past the end of both sounds and are silence.
  EXPECT_EQ(mixed(m, 6), (std::vector<std::int16_t>{32767, -32768, 150, 150, 0, 0}));
  EXPECT_FALSE(m.playing(half));
  EXPECT_EQ(mixed(m, 2), (std::vector<std::int16_t>{0, 0}));
}

TEST(AudioMixer, ALoopWrapsAcrossBuffersUntilStopped) {
  AudioMixer m;
  const SoundSamples tick{1, 2, 3};
  const AudioMixer::Play p = m.play(tick, true, AudioMixer::kFullVolume);
  EXPECT_EQ(mixed(m, 4), (std::vector<std::int16_t>{1, 2, 3, 1}));
  // The first four samples ended on the loop's 1, so this buffer goes on from 2.
  EXPECT_EQ(mixed(m, 4), (std::vector<std::int16_t>{2, 3, 1, 2}));
  m.stop(p);
  EXPECT_EQ(mixed(m, 2), (std::vector<std::int16_t>{0, 0}));
}

TEST(AudioMixer, StoppingAnEndedPlayLeavesTheSoundGivenItsChannelSinceAlone) {
  AudioMixer m;
  const SoundSamples short_one{5, 5}, next{9, 9, 9, 9};
  const AudioMixer::Play first = m.play(short_one, false, AudioMixer::kFullVolume);
  mixed(m, 2);
  const AudioMixer::Play second = m.play(next, false, AudioMixer::kFullVolume);
  // The test means something only if the channel was reused: the two handles then share a channel
  // number, and stopping the old one must still not touch the new sound.
  ASSERT_EQ(second.channel, first.channel);
  m.stop(first);
  EXPECT_TRUE(m.playing(second));
  EXPECT_EQ(mixed(m, 2), (std::vector<std::int16_t>{9, 9}));
}

TEST(AudioMixer, EveryChannelBusyMeansNoPlay) {
  AudioMixer m;
  const SoundSamples s{1};
  // Looping plays do not end by themselves, so every channel stays taken.
  for (int i = 0; i < AudioMixer::kChannels; ++i) EXPECT_GE(m.play(s, true, 1).channel, 0);
  const AudioMixer::Play none = m.play(s, false, 1);
  EXPECT_EQ(none.channel, -1);
  EXPECT_FALSE(m.playing(none));
}

}  // namespace
}  // namespace ps

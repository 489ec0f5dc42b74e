/*
 * Regenerates the sounds and compares them byte for byte with the files in content/sounds, so a
 * change to the generator needs the files written again.
 */
#include <gtest/gtest.h>

#include "engine/file_text.h"

#include "tools/sound_gen/sounds.h"

namespace ps::test {
namespace {

TEST(Sounds, CommittedFilesAreTheGeneratorsOutput) {
  auto sounds = generate_sounds();
  ASSERT_EQ(sounds.size(), 10u);
  for (const SoundFile& f : sounds) {
    const FileText committed = read_whole_file(std::string(PS_SOURCE_DIR) + "/content/sounds/" + f.name);
    ASSERT_TRUE(committed.ok()) << f.name << " is missing: run sound_gen content/sounds";
    EXPECT_TRUE(committed.text == std::string(f.wav.begin(), f.wav.end()))
        << f.name << " differs from the generator's output";
    // A plain WAV header takes 44 bytes, so a file must hold more than that.
    ASSERT_GT(f.wav.size(), 44u);
    EXPECT_EQ(std::string(f.wav.begin(), f.wav.begin() + 4), "RIFF");
  }
}

}  // namespace
}  // namespace ps::test

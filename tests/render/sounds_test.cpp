#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tools/sound_gen/sounds.h"

namespace ps::test {
namespace {

TEST(Sounds, CommittedFilesAreTheGeneratorsOutput) {
  auto sounds = generate_sounds();
  ASSERT_EQ(sounds.size(), 4u);
  for (const SoundFile& f : sounds) {
    std::ifstream in(std::string(PS_SOURCE_DIR) + "/content/sounds/" + f.name, std::ios::binary);
    ASSERT_TRUE(in) << f.name << " is missing: run sound_gen content/sounds";
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(bytes == f.wav) << f.name << " differs from the generator's output";
    ASSERT_GT(f.wav.size(), 44u);
    EXPECT_EQ(std::string(f.wav.begin(), f.wav.begin() + 4), "RIFF");
  }
}

}  // namespace
}  // namespace ps::test

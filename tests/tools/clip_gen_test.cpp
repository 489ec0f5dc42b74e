#include <gtest/gtest.h>

#include <filesystem>

#include "engine/file_text.h"
#include "services/ffmpeg_video.h"
#include "tools/clip_gen/intro_clip.h"

namespace ps::gen {
namespace {

// Both forms: intro.mp4 for the game's decoder, intro.webm for the browser's.
class CommittedClip : public testing::TestWithParam<const char*> {};

TEST_P(CommittedClip, IsOursAndTheGameCanPrepareIt) {
  const std::string name = GetParam();
  const auto committed = std::filesystem::path(PS_SOURCE_DIR) / "content" / name;
  const auto fresh =
      std::filesystem::temp_directory_path() / ("ps_" + std::to_string(::getpid()) + "_" + name);
  write_intro_clip(fresh);
  EXPECT_TRUE(read_whole_file(fresh).text == read_whole_file(committed).text)
      << "content/" << name << " is stale: run `clip_gen content/" << name << "`";
  std::filesystem::remove(fresh);

  std::string error;
  auto clip = FfmpegVideo().prepare(committed.string(), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->width, kClipWidth);
  EXPECT_EQ(clip->height, kClipHeight);
  EXPECT_EQ(clip->frames_decoded, FfmpegVideo::kFramesToPrepare);
  EXPECT_NEAR(clip->duration, double(kClipFrames) / kClipFps, 0.1);
  ASSERT_EQ(clip->first_frame_rgba.size(), std::size_t(kClipWidth) * kClipHeight * 4);
}

INSTANTIATE_TEST_SUITE_P(ClipGen, CommittedClip, testing::Values("intro.mp4", "intro.webm"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).substr(std::string(info.param).find('.') + 1);
                         });

TEST(ClipGen, AnUnwritablePlaceIsAClearError) {
  EXPECT_THROW(write_intro_clip("/nonexistent-dir/intro.mp4"), std::runtime_error);
}

}  // namespace
}  // namespace ps::gen

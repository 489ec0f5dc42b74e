#include <gtest/gtest.h>

#include <filesystem>

#include "engine/file_text.h"
#include "services/ffmpeg_video.h"
#include "tools/clip_gen/intro_clip.h"

namespace ps::gen {
namespace {

TEST(ClipGen, TheCommittedIntroClipIsOursAndTheGameCanPrepareIt) {
  const auto committed = std::filesystem::path(PS_SOURCE_DIR) / "content" / "intro.mp4";
  const auto fresh =
      std::filesystem::temp_directory_path() / ("ps_intro_" + std::to_string(::getpid()) + ".mp4");
  write_intro_clip(fresh);
  EXPECT_TRUE(read_whole_file(fresh).text == read_whole_file(committed).text)
      << "content/intro.mp4 is stale: run `clip_gen`";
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

TEST(ClipGen, AnUnwritablePlaceIsAClearError) {
  EXPECT_THROW(write_intro_clip("/nonexistent-dir/intro.mp4"), std::runtime_error);
}

}  // namespace
}  // namespace ps::gen

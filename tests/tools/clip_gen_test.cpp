#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/file_text.h"
#include "services/clip_file.h"
#include "services/clip_video.h"
#include "tools/clip_gen/intro_clip.h"
#include "tools/scene_gen/ui.h"

namespace ps::gen {
namespace {

const std::filesystem::path kCommitted = std::filesystem::path(PS_SOURCE_DIR) / "content" / "intro.clip";

TEST(ClipGen, TheCommittedClipIsOurs) {
  // The process id keeps test processes running at the same time from writing the same file.
  const auto fresh =
      std::filesystem::temp_directory_path() / ("ps_" + std::to_string(::getpid()) + "_intro.clip");
  write_intro_clip(fresh);
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing both binary files.
  EXPECT_TRUE(read_whole_file(fresh).text == read_whole_file(kCommitted).text)
      << "content/intro.clip is stale: run `clip_gen content/intro.clip`";
  std::filesystem::remove(fresh);
}

// Every frame drawn is in the clip, each exactly as drawn, and the game prepares it.
TEST(ClipGen, TheClipHoldsEveryFrameAsDrawn) {
  ClipFile clip(read_whole_file(kCommitted).text);
  EXPECT_EQ(clip.width(), kClipWidth);
  EXPECT_EQ(clip.height(), kClipHeight);
  EXPECT_EQ(clip.fps(), kClipFps);
  ASSERT_EQ(clip.frame_count(), kClipFrames);
  std::vector<std::uint8_t> rgba;
  for (int i = 0; clip.next(rgba); ++i) {
    const std::vector<std::uint8_t> drawn = intro_frame_rgb(i);
    // Drawn pixels have three bytes and decoded ones four, so 300 drawn bytes must come back as
    // 400.
    ASSERT_EQ(rgba.size(), drawn.size() / 3 * 4);
    // Counting differing pixels gives one failure per frame instead of one per byte.
    std::size_t differ = 0;
    for (std::size_t p = 0; p < drawn.size() / 3; ++p)
      differ += rgba[4 * p] != drawn[3 * p] || rgba[4 * p + 1] != drawn[3 * p + 1] ||
                rgba[4 * p + 2] != drawn[3 * p + 2] || rgba[4 * p + 3] != 255;
    EXPECT_EQ(differ, 0u) << "frame " << i;
  }

  std::string error;
  auto prepared = ClipVideo().prepare(kCommitted.string(), error);
  ASSERT_TRUE(prepared) << error;
  // Preparing decodes a fixed number of frames, yet the duration must cover the whole clip.
  EXPECT_EQ(prepared->frames_decoded, ClipVideo::kFramesToPrepare);
  EXPECT_DOUBLE_EQ(prepared->duration, double(kClipFrames) / kClipFps);
}

// The clip is drawn as large as fits the window, so bars of the splash's backdrop lie beside it in a wide
// window and above and below it in a tall one: its edges are that colour in every frame, leaving no seam.
TEST(ClipGen, EveryFramesEdgesAreTheSplashBackdrop) {
  const std::uint8_t backdrop[3] = {static_cast<std::uint8_t>(std::lround(kPanelColour.x * 255)),
                                    static_cast<std::uint8_t>(std::lround(kPanelColour.y * 255)),
                                    static_cast<std::uint8_t>(std::lround(kPanelColour.z * 255))};
  for (int i = 0; i < kClipFrames; ++i) {
    const std::vector<std::uint8_t> rgb = intro_frame_rgb(i);
    int seams = 0;
    for (int y = 0; y < kClipHeight; ++y)
      for (int x = 0; x < kClipWidth; ++x) {
        if (x != 0 && y != 0 && x != kClipWidth - 1 && y != kClipHeight - 1) continue;
        const std::uint8_t* p = &rgb[(std::size_t(y) * kClipWidth + x) * 3];
        seams += p[0] != backdrop[0] || p[1] != backdrop[1] || p[2] != backdrop[2];
      }
    EXPECT_EQ(seams, 0) << "frame " << i;
  }
}

TEST(ClipGen, AnUnwritablePlaceIsAClearError) {
  EXPECT_THROW(write_intro_clip("/nonexistent-dir/intro.clip"), std::runtime_error);
}

}  // namespace
}  // namespace ps::gen

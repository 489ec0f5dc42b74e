#include <gtest/gtest.h>

#include <filesystem>

#include "engine/file_text.h"
#include "tools/web_clip_gen/web_clip.h"

namespace ps::gen {
namespace {

// The browser plays this form itself (tests/web); here it is only checked to be what the tool makes.
TEST(WebClipGen, TheCommittedWebFormIsOurs) {
  const auto committed = std::filesystem::path(PS_SOURCE_DIR) / "content" / "intro.webm";
  const auto fresh =
      std::filesystem::temp_directory_path() / ("ps_" + std::to_string(::getpid()) + "_intro.webm");
  write_web_clip(fresh);
  EXPECT_TRUE(read_whole_file(fresh).text == read_whole_file(committed).text)
      << "content/intro.webm is stale: run `web_clip_gen content/intro.webm`";
  std::filesystem::remove(fresh);
}

}  // namespace
}  // namespace ps::gen

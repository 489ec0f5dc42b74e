/*
 * Checks that remembered_content_digest agrees with content_digest, keeps its answer in a cache
 * file and believes that file only while it fits the content. The fixture writes a minimal content
 * folder; the tests then alter the cache or a scene and ask again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/runtime/content_files.h"
#include "game/scenes.h"
#include "tests/support/temp_path.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

class RememberedDigest : public testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    write("settings.json", "{}");
    for (const scenes::Scene& s : scenes::kAll) write(std::string(s.file), "{\"objects\":[]}");
  }
  void TearDown() override { fs::remove_all(dir_); }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name, std::ios::binary | std::ios::trunc) << text;
  }
  std::string remembered() const { return remembered_content_digest(files_, cache_); }
  // Members are initialised in the order declared, so dir_ must stay ahead of the two that are
  // built from it.
  fs::path dir_ = test::test_temp_path("digest");
  fs::path cache_ = dir_ / "content.digest";
  ContentFiles files_ = content_files(dir_);
};

TEST_F(RememberedDigest, IsTheDigestOfTheFilesAndIsReadBackWhileTheyStayTheSame) {
  const std::string digest = content_digest(files_);
  EXPECT_EQ(remembered(), digest);
  ASSERT_TRUE(fs::exists(cache_));
  // A cache that names another digest for the same stamps is believed: it is what spares the reading.
  std::string text;
  std::getline(std::ifstream(cache_), text, '\0');
  // The digest is the 16 characters before the last one: in a text of 60 characters, positions 43
  // to 58 are replaced and 59 stays.
  text.replace(text.size() - 17, 16, "0123456789abcdef");
  std::ofstream(cache_, std::ios::binary | std::ios::trunc) << text;
  EXPECT_EQ(remembered(), "0123456789abcdef");
}

TEST_F(RememberedDigest, AChangedFileOrADamagedCacheIsDigestedAgain) {
  EXPECT_EQ(remembered(), content_digest(files_));
  // The added blank makes the file 15 bytes instead of 14, so its size changes too.
  write(std::string(scenes::kRace.file), "{\"objects\":[ ]}");
  EXPECT_EQ(remembered(), content_digest(files_));
  for (const std::string& damage : {std::string(), std::string("garbage"), std::string(200, 'x')}) {
    std::ofstream(cache_, std::ios::binary | std::ios::trunc) << damage;
    EXPECT_EQ(remembered(), content_digest(files_)) << "cache: " << damage;
  }
}

}  // namespace
}  // namespace ps

/*
 * Checks how the content folder is picked from the folder of the binary. The fixture builds a
 * temporary tree with bin and share under one root, the tests drop a settings.json into candidate
 * folders, and default_content_dir has to name the right one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/runtime/install_paths.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

class ContentBesideBinary : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's tree.
    root_ = fs::temp_directory_path() / ("ps_install_paths_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(bin());
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path bin() const { return root_ / "bin"; }
  fs::path installed() const { return root_ / "share" / "pathsprint" / "content"; }
  static void give_settings(const fs::path& dir) {
    fs::create_directories(dir);
    std::ofstream(dir / "settings.json") << "{}";
  }
  fs::path root_;
};

TEST_F(ContentBesideBinary, TheInstalledLayoutIsFoundFromTheBinary) {
  give_settings(installed());
  // Both candidates qualify here, so this pins the precedence of the installed one.
  give_settings(bin() / "content");
  EXPECT_EQ(default_content_dir(bin()), installed());
}

TEST_F(ContentBesideBinary, TheBuildTreeCopyIsFoundWhenNothingIsInstalled) {
  give_settings(bin() / "content");
  EXPECT_EQ(default_content_dir(bin()), bin() / "content");
}

TEST_F(ContentBesideBinary, AFolderWithoutSettingsIsNotContentAndTheInstalledPlaceIsNamed) {
  // The installed folder does not exist either, yet its path is the answer.
  fs::create_directories(bin() / "content");
  EXPECT_EQ(default_content_dir(bin()), installed());
}

TEST(ExecutableDir, IsTheFolderOfTheRunningTest) {
  EXPECT_TRUE(fs::exists(executable_dir() / "app_tests"));
}

}  // namespace
}  // namespace ps

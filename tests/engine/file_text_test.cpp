/*
 * Runs read_whole_file on real files in a scratch directory that is rebuilt for each test, and
 * checks that success, failure to open and failure to read stay distinct.
 */
#include "engine/file_text.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_path.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

class FileTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears what an interrupted earlier run may have left.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_ = test::test_temp_path("file_text");
};

TEST_F(FileTextTest, ReadsEveryByteOfAFileLargerThanOneBuffer) {
  std::string bytes(100000, '\0');
  // The pattern repeats every 251 bytes, which divides no power-of-two buffer size, so a repeated
  // or swapped block would show.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read.
  std::ofstream(dir_ / "f", std::ios::binary) << bytes;
  const FileText t = read_whole_file(dir_ / "f");
  EXPECT_TRUE(t.ok());
  EXPECT_TRUE(t.text == bytes);
}

TEST_F(FileTextTest, AMissingFileFailsToOpenWithTheSystemsReason) {
  const FileText t = read_whole_file(dir_ / "missing");
  EXPECT_EQ(t.failure, FileText::Failure::Open);
  EXPECT_EQ(t.reason, "No such file or directory");
}

// A directory opens but cannot be read; it must not pass for an empty file.
TEST_F(FileTextTest, ADirectoryFailsAtReadNotAsAnEmptyText) {
  const FileText t = read_whole_file(dir_);
  EXPECT_EQ(t.failure, FileText::Failure::Read);
  EXPECT_EQ(t.reason, "Is a directory");
}

}  // namespace
}  // namespace ps

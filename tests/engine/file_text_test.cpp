#include "engine/file_text.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <tuple>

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

// Neither waited on nor read: a FIFO would block for ever, a device would read without end.
TEST_F(FileTextTest, AFifoOrADeviceIsRefusedUnread) {
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  for (const fs::path& f : {dir_ / "fifo", fs::path("/dev/zero")}) {
    const FileText t = read_whole_file(f);
    EXPECT_EQ(t.failure, FileText::Failure::NotAFile) << f;
    EXPECT_EQ(t.reason, "not a regular file");
  }
}

// A file past its kind's limit is refused before any of it is read: a sparse 8 GB file costs nothing.
TEST_F(FileTextTest, AFileOverItsLimitIsRefusedBeforeItIsRead) {
  const fs::path f = dir_ / "big";
  std::ofstream(f) << "x";
  for (const auto& [size, limit, ok] : {std::tuple{std::uintmax_t{8} << 30, std::uintmax_t{16} << 20, false},
                                        std::tuple{std::uintmax_t{4097}, std::uintmax_t{4096}, false},
                                        std::tuple{std::uintmax_t{4096}, std::uintmax_t{4096}, true}}) {
    fs::resize_file(f, size);
    const FileText t = read_whole_file(f, limit);
    EXPECT_EQ(t.ok(), ok) << size;
    EXPECT_EQ(t.text.size(), ok ? size : 0);
    EXPECT_EQ(t.reason, ok ? "" : "larger than " + size_text(limit));
  }
  EXPECT_EQ(size_text(16u << 20), "16 MB");
  EXPECT_EQ(size_text(64u << 10), "64 KB");
}

}  // namespace
}  // namespace ps

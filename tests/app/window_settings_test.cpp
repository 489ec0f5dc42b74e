/*
 * Exercises read_window_settings and write_window_settings on a real file under the temporary
 * directory: the round trip, the defaults for whatever the file leaves out, and the wording of
 * errors. The fixture gives each test an empty directory; a test then fills it with raw JSON or
 * lets write_window_settings make the file. The two functions report trouble differently: reading
 * throws SettingsError, while writing returns a message, so the tests catch the one and compare
 * the other.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <string>

#include "app/runtime/window_settings.h"
#include "engine/settings.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

class WindowSettingsFile : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side out of each other's directory. Tests
    // within one process share the path, so it is emptied before each as well as after.
    dir_ = fs::temp_directory_path() / ("ps_window_settings_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // SetUp does not create the config directory, so a test that starts with write_window_settings
  // also shows that it makes the missing parents.
  fs::path file() const { return dir_ / "config" / "settings.json"; }
  void write(const std::string& text) const {
    fs::create_directories(file().parent_path());
    std::ofstream(file()) << text;
  }
  fs::path dir_;
};

TEST_F(WindowSettingsFile, NoFileGivesTheDefaultsAndWhatIsWrittenIsReadBack) {
  const WindowSettings defaults = read_window_settings(file());
  EXPECT_TRUE(defaults.vsync);
  EXPECT_FALSE(defaults.fullscreen);
  EXPECT_EQ(defaults.width, 1280);
  EXPECT_FALSE(defaults.frame_cap.has_value());
  // These differ from the defaults checked above, so a reader that ignored the file would fail.
  WindowSettings mine{false, 144.5, true, 1600, 900, 2};
  ASSERT_EQ(write_window_settings(file(), mine), "");
  const WindowSettings back = read_window_settings(file());
  EXPECT_FALSE(back.vsync);
  EXPECT_EQ(back.frame_cap, 144.5);
  EXPECT_TRUE(back.fullscreen);
  EXPECT_EQ(back.width, 1600);
  EXPECT_EQ(back.height, 900);
  EXPECT_EQ(back.multisample, 2);
  EXPECT_FALSE(fs::exists(file().string() + ".new"));
}

// Remembering the size must not pin the display-rate cap or the driver-chosen samples of a player who never
// chose them.
TEST_F(WindowSettingsFile, AnUnsetCapOrSampleCountStaysUnsetAndANoneStaysNone) {
  for (const std::optional<double> cap : {std::optional<double>{}, std::optional<double>{0.0}}) {
    WindowSettings mine;
    mine.frame_cap = cap;
    // This asks whether the cap is present, not whether it is zero: a cap of 0.0 gives 0 samples,
    // an unset cap gives unset samples.
    mine.multisample = cap ? std::optional<int>{0} : std::nullopt;
    ASSERT_EQ(write_window_settings(file(), mine), "");
    EXPECT_EQ(read_window_settings(file()).frame_cap, cap);
    EXPECT_EQ(read_window_settings(file()).multisample, mine.multisample);
  }
}

TEST_F(WindowSettingsFile, AMissingKeyKeepsItsDefault) {
  write(R"({"window": {"fullscreen": true}})");
  const WindowSettings s = read_window_settings(file());
  EXPECT_TRUE(s.fullscreen);
  EXPECT_TRUE(s.vsync);
  EXPECT_EQ(s.height, 720);
}

TEST_F(WindowSettingsFile, ABadValueNamesTheFileAndLine) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"{\"window\": {\n\"vsync\": \"yes\"}}", "window.vsync must be true or false"},
      {"{\"window\": {\n\"width\": 10}}", "window.width must be a whole number 320..8192"},
      {"{\"window\": {\n\"height\": 700.5}}", "window.height must be a whole number"},
      {"{\"window\": {\n\"frame_cap\": -1}}", "window.frame_cap must be a number 0..1000"},
      {"{\"window\": {\n\"multisample\": 2.5}}", "window.multisample must be a whole number 0..16"},
      {"{\"window\": {\n\"width\": }}", ""},
  };
  for (const auto& c : cases) {
    write(c.text);
    try {
      read_window_settings(file());
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const SettingsError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(file().string() + ":2"), std::string::npos) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

// A FIFO would hang the window's start, a device would be read without end.
TEST_F(WindowSettingsFile, AFifoIsRefusedNamingTheFileWithoutWaitingOnIt) {
  fs::create_directories(file().parent_path());
  // Nothing opens the writing end, so a plain blocking open for reading would hang the test
  // instead of failing it.
  ASSERT_EQ(mkfifo(file().c_str(), 0600), 0);
  try {
    read_window_settings(file());
    ADD_FAILURE() << "a FIFO was read";
  } catch (const SettingsError& e) {
    EXPECT_EQ(std::string(e.what()), file().string() + ": cannot read settings file: not a regular file");
  }
}

TEST_F(WindowSettingsFile, AnUnwritablePlaceIsReportedNotThrown) {
  write("{}");
  // A regular file stands where a directory is needed, so the write fails whatever permissions the
  // test runs with.
  EXPECT_NE(write_window_settings(file() / "below_a_file.json", WindowSettings{}), "");
}

}  // namespace
}  // namespace ps

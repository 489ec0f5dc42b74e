/*
 * Runs the built game through the shell in a window on a test display, each test in a temporary
 * folder of its own, and judges it from outside by its exit status, its log and the screenshots it
 * leaves. Brightness statistics stand in for exact pictures. Without a display the tests are
 * skipped.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/file_text.h"
#include "render/png_file.h"
#include "tests/render/gl_window.h"

namespace ps::test {
namespace {

namespace fs = std::filesystem;

// Through the menu and the store into a race, holding the hold control, with a screenshot of each.
const char* kTour = R"(until scene MainMenu within 20
wait 1
screenshot menu.png
press play
wait 1
screenshot store.png
press select
wait 0.5
press level_0
until scene Race within 20
wait 1
press tap
down hold
wait 2
screenshot race.png
up hold
)";

// The index is that of a pixel's red byte, so it must be a multiple of 4; alpha is left out.
double luma(const Picture& p, std::size_t i) {
  return 0.3 * p.rgba[i] + 0.59 * p.rgba[i + 1] + 0.11 * p.rgba[i + 2];
}

// Standard deviation of brightness, from the mean of the squares less the square of the mean.
// Stepping 28 bytes samples every seventh pixel. One flat colour gives about 0; half black and
// half white gives about 127.5.
double spread(const Picture& p) {
  double sum = 0, sq = 0;
  std::size_t n = 0;
  for (std::size_t i = 0; i < p.rgba.size(); i += 4 * 7, ++n) {
    double l = luma(p, i);
    sum += l;
    sq += l * l;
  }
  double mean = sum / static_cast<double>(n);
  return std::sqrt(sq / static_cast<double>(n) - mean * mean);
}

// Mean absolute difference in brightness at the same sampled pixels. The size of a bounds the
// loop, so b must hold at least as many bytes.
double difference(const Picture& a, const Picture& b) {
  double sum = 0;
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.rgba.size(); i += 4 * 7, ++n) sum += std::fabs(luma(a, i) - luma(b, i));
  return sum / static_cast<double>(n);
}

TEST(WindowRun, AScriptedWindowShowsTheMenuAndARace) {
  auto display = test_display();
  if (!display) GTEST_SKIP() << "no X server for window tests (Xvfb not installed)";
  fs::path dir = fs::path(::testing::TempDir()) / ("window_run_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "tour.script") << kTour;
  std::string cmd = "cd '" + dir.string() + "' && DISPLAY=" + *display + " SDL_AUDIODRIVER=dummy '" +
                    PS_PATHSPRINT + "' --data-dir data --script tour.script >run.log 2>&1";
  int status = std::system(cmd.c_str());
  const std::string text = read_whole_file(dir / "run.log").text;
  // Stops before reading pictures that a failed run may not have written. The length test keeps
  // the unsigned subtraction from wrapping: a log of 500 characters is shown from 0, one of 5000
  // from 2000.
  ASSERT_EQ(status, 0) << text.substr(text.size() > 3000 ? text.size() - 3000 : 0);
  Picture menu = read_png(dir / "menu.png"), race = read_png(dir / "race.png");
  EXPECT_EQ(menu.width, 1280);
  EXPECT_EQ(menu.height, 720);
  EXPECT_GT(spread(menu), 8) << "the menu is not a blank frame";
  EXPECT_GT(spread(race), 8) << "the race is not a blank frame";
  EXPECT_GT(difference(menu, race), 10) << "the race looks different from the menu";
  fs::remove_all(dir);
}

TEST(WindowRun, AScreenshotThatCannotBeWrittenIsABadArgument) {
  auto display = test_display();
  if (!display) GTEST_SKIP() << "no X server for window tests (Xvfb not installed)";
  fs::path dir = fs::path(::testing::TempDir()) / ("window_shot_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string cmd = "cd '" + dir.string() + "' && DISPLAY=" + *display + " SDL_AUDIODRIVER=dummy '" +
                    PS_PATHSPRINT +
                    "' --data-dir data --screenshot-after 0.5 no/such/folder/shot.png >run.log 2>&1";
  int status = std::system(cmd.c_str());
  std::ifstream log(dir / "run.log");
  std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  // std::system returns a wait status, not the exit code, so the code may be read only once
  // WIFEXITED holds.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status << "\n" << text;
  EXPECT_NE(text.find("no/such/folder/shot.png"), std::string::npos) << text;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ps::test

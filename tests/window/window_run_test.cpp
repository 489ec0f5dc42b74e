#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/file_text.h"
#include "render/png_file.h"
#include "services/clip_video.h"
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

double luma(const Picture& p, std::size_t i) {
  return 0.3 * p.rgba[i] + 0.59 * p.rgba[i + 1] + 0.11 * p.rgba[i + 2];
}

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

double difference(const Picture& a, const Picture& b) {
  double sum = 0;
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.rgba.size(); i += 4 * 7, ++n) sum += std::fabs(luma(a, i) - luma(b, i));
  return sum / static_cast<double>(n);
}

// The game in a window on the test display, run in a fresh folder DIR with ARGS; its exit status and output.
// With `sound_file` its sound goes there (SDL's disk driver: 16-bit samples as the speakers would get them).
struct WindowGame {
  int exit_code = -1;  // -1: ended by a signal
  std::string log;
};

WindowGame run_in_window(const std::string& display, const fs::path& dir, const std::string& args,
                         const std::string& sound_file = "") {
  const std::string audio = sound_file.empty()
                                ? "SDL_AUDIODRIVER=dummy"
                                : "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + sound_file + "'";
  std::string cmd = "cd '" + dir.string() + "' && DISPLAY=" + display + " " + audio + " '" + PS_PATHSPRINT +
                    "' --data-dir data " + args + " >run.log 2>&1";
  int status = std::system(cmd.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_whole_file(dir / "run.log").text};
}

fs::path fresh_dir(const std::string& name) {
  fs::path dir = fs::path(::testing::TempDir()) / (name + "_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

TEST(WindowRun, AScriptedWindowShowsTheMenuAndARace) {
  auto display = test_display();
  if (!display) GTEST_SKIP() << "no X server for window tests (Xvfb not installed)";
  fs::path dir = fresh_dir("window_run");
  std::ofstream(dir / "tour.script") << kTour;
  const WindowGame run = run_in_window(*display, dir, "--script tour.script");
  const std::string& text = run.log;
  ASSERT_EQ(run.exit_code, 0) << text.substr(text.size() > 3000 ? text.size() - 3000 : 0);
  Picture menu = read_png(dir / "menu.png"), race = read_png(dir / "race.png");
  EXPECT_EQ(menu.width, 1280);
  EXPECT_EQ(menu.height, 720);
  EXPECT_GT(spread(menu), 8) << "the menu is not a blank frame";
  EXPECT_GT(spread(race), 8) << "the race is not a blank frame";
  EXPECT_GT(difference(menu, race), 10) << "the race looks different from the menu";
  fs::remove_all(dir);
}

// Samples of the window's sound output that are not silence.
std::size_t sounding(const fs::path& raw) {
  const std::string bytes = read_whole_file(raw).text;
  std::size_t n = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) n += bytes[i] != 0 || bytes[i + 1] != 0;
  return n;
}

// The sound switch is the player's: switched off in the menu, the next run of the window is silent from its
// first frame through the menu, the store and a race.
TEST(WindowRun, WithTheSoundSwitchedOffTheWindowPlaysNothing) {
  auto display = test_display();
  if (!display) GTEST_SKIP() << "no X server for window tests (Xvfb not installed)";
  fs::path dir = fresh_dir("window_sound");
  std::ofstream(dir / "off.script")
      << "until scene MainMenu within 20\nwait 1\npress sound\nexpect pref sound = 1\n";
  std::ofstream(dir / "race.script") << "until scene MainMenu within 20\nwait 0.5\npress play\npress select\n"
                                        "press level_0\nuntil scene Race within 20\npress tap\ndown hold\n"
                                        "wait 1.5\nup hold\n";
  WindowGame run = run_in_window(*display, dir, "--script off.script", (dir / "on.raw").string());
  ASSERT_EQ(run.exit_code, 0) << run.log;
  EXPECT_GT(sounding(dir / "on.raw"), 1000u) << "the menu is heard until the sound is switched off";
  run = run_in_window(*display, dir, "--script race.script", (dir / "off.raw").string());
  ASSERT_EQ(run.exit_code, 0) << run.log;
  EXPECT_GT(fs::file_size(dir / "off.raw"), 22050u) << "the sound device ran";
  EXPECT_EQ(sounding(dir / "off.raw"), 0u);
  fs::remove_all(dir);
}

// How far a splash screenshot is from one of the clip's frames: the mean luma difference over a grid above
// the title, the clip as large as fits the window and centred in it.
double clip_error(const Picture& shot, const ClipFrame& f) {
  const double k = std::min(double(shot.width) / f.width, double(shot.height) / f.height);
  const double left = (shot.width - f.width * k) / 2, top = (shot.height - f.height * k) / 2;
  double sum = 0;
  int n = 0;
  for (int y = 4; y < f.height * 3 / 4; y += 8)
    for (int x = 4; x < f.width; x += 8, ++n) {
      const std::size_t at = (static_cast<std::size_t>(y) * f.width + x) * 4;
      const std::size_t on_screen =
          (static_cast<std::size_t>(top + y * k) * shot.width + static_cast<std::size_t>(left + x * k)) * 4;
      sum +=
          std::fabs(0.3 * f.rgba[at] + 0.59 * f.rgba[at + 1] + 0.11 * f.rgba[at + 2] - luma(shot, on_screen));
    }
  return sum / n;
}

// Compression and scaling stay well under this mean luma difference.
constexpr double kSameFrame = 12;

// The clip's frame a splash screenshot matches best; -1 when it matches none closely.
int clip_frame_shown(const Picture& shot, const std::vector<ClipFrame>& frames) {
  int best = -1;
  double best_error = kSameFrame;
  for (const ClipFrame& f : frames)
    if (const double e = clip_error(shot, f); e < best_error) {
      best_error = e;
      best = f.index;
    }
  return best;
}

// The splash plays the intro clip on the game clock (25 frames a second from its first frame): mid-dash at
// 1.2 s, where every frame differs from the next; and it holds its last picture (at 2.36 s), the logo
// standing still, until the menu comes at 3 s.
TEST(WindowRun, TheSplashPlaysTheIntroClipInTimeAndHoldsItsLastFrame) {
  auto display = test_display();
  if (!display) GTEST_SKIP() << "no X server for window tests (Xvfb not installed)";
  std::string error;
  auto clip = ClipVideo().open(std::string(PS_SOURCE_DIR) + "/content/intro.clip", error);
  ASSERT_TRUE(clip) << error;
  std::vector<ClipFrame> frames;
  for (int i = 0; frames.empty() || frames.back().index == i - 1; ++i)
    frames.push_back(*clip->frame_at((i + 0.5) / 25));
  frames.pop_back();
  ASSERT_EQ(frames.size(), 60u) << "every frame of the clip plays";
  auto shot_at = [&](double seconds) {
    fs::path dir = fresh_dir("window_splash");
    const WindowGame run =
        run_in_window(*display, dir, "--screenshot-after " + std::to_string(seconds) + " splash.png");
    EXPECT_EQ(run.exit_code, 0) << run.log;
    Picture shot = read_png(dir / "splash.png");
    fs::remove_all(dir);
    return shot;
  };
  EXPECT_NEAR(clip_frame_shown(shot_at(1.2), frames), 29, 1) << "at 1.2 s (-1: no frame of the clip)";
  EXPECT_LT(clip_error(shot_at(2.8), frames.back()), kSameFrame) << "at 2.8 s the last frame shows";
}

// The options card's fullscreen is the window's: it fills the screen at once and is kept in the window
// settings beside the saves, as F11's is.
TEST(WindowRun, TheOptionsCardsFullscreenFillsTheScreenAndIsKept) {
  auto display = test_display();
  if (!display) GTEST_SKIP() << "no X server for window tests (Xvfb not installed)";
  fs::path dir = fresh_dir("window_fullscreen");
  std::ofstream(dir / "full.script") << "until scene MainMenu within 20\nwait 0.5\npress options\n"
                                        "press fullscreen\nwait 1\nscreenshot full.png\n";
  const WindowGame run = run_in_window(*display, dir, "--script full.script");
  ASSERT_EQ(run.exit_code, 0) << run.log;
  const Picture full = read_png(dir / "full.png");
  EXPECT_EQ(full.width, 1920);
  EXPECT_EQ(full.height, 1080);
  const std::string kept = read_whole_file(dir / "data" / "settings.json").text;
  EXPECT_NE(kept.find("\"fullscreen\": true"), std::string::npos) << kept;
  fs::remove_all(dir);
}

TEST(WindowRun, AScreenshotThatCannotBeWrittenIsABadArgument) {
  auto display = test_display();
  if (!display) GTEST_SKIP() << "no X server for window tests (Xvfb not installed)";
  fs::path dir = fresh_dir("window_shot");
  const WindowGame run = run_in_window(*display, dir, "--screenshot-after 0.5 no/such/folder/shot.png");
  EXPECT_EQ(run.exit_code, 2) << run.log;
  EXPECT_NE(run.log.find("no/such/folder/shot.png"), std::string::npos) << run.log;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ps::test

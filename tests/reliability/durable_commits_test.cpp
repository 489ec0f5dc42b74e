// A win, a purchase and a paid reward are on the disk, synced, before the frame that shows them ends: a
// power cut after the player saw them cannot take them back.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ads/all_ads_functions.h"
#include "app/run.h"
#include "app/runtime/runtime.h"
#include "tests/support/temp_path.h"

namespace ps::test {
namespace {

namespace fs = std::filesystem;

int syncs = 0;
// What the ad network calls when a rewarded video has been watched to the end.
TEST(DurableReward, APaidRewardIsSyncedBeforeTheHandlerReturns) {
  const fs::path dir = test_temp_path("durable_reward");
  fs::remove_all(dir);
  RuntimeOptions ro;
  ro.content_dir = PS_SOURCE_DIR "/content";
  ro.data_dir = dir;
  Runtime rt(ro);
  rt.boot();
  rt.step();
  auto* ads = rt.engine().find("ads")->get_component<AllAdsFunctions>();
  ASSERT_NE(ads, nullptr);
  const int before = syncs;
  ads->HandleRewardBasedVideoRewarded(AdReward{"coins", 1});
  EXPECT_GT(syncs, before);
  EXPECT_EQ(rt.engine().prefs().get_string("GetReward"), "true");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ps::test

// SQLite syncs through fdatasync; counted here, on the way to the C library's.
extern "C" int fdatasync(int fd) {
  static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"));
  ++ps::test::syncs;
  return real(fd);
}

namespace ps::test {
namespace {

struct ShownEvent {
  const char* name;
  std::vector<std::string> args;
  const char* script;  // "" for none
};

void PrintTo(const ShownEvent& c, std::ostream* os) {
  *os << c.name;
}

class DurableCommits : public testing::TestWithParam<ShownEvent> {};

TEST_P(DurableCommits, TheCashIsSyncedInTheFrameThatChangesIt) {
  const fs::path dir = test_temp_path("durable");
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::vector<std::string> args = {"--headless", "--content", PS_SOURCE_DIR "/content", "--data-dir",
                                   (dir / "saves").string()};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  if (*GetParam().script) {
    std::ofstream(dir / "run.script") << GetParam().script;
    args.insert(args.end(), {"--script", (dir / "run.script").string()});
  }
  int changes = 0, unsynced = 0;
  std::optional<int> cash;
  int syncs_before = 0;
  Connection watching;  // the run's whole length
  const int code = run_cli(args, nullptr, [&](Runtime& rt) {
    watching = rt.add_before_frame([&] {
      const int now = rt.engine().prefs().get_int("TotalCash");
      if (cash && now != *cash) {
        ++changes;
        if (syncs == syncs_before) ++unsynced;
      }
      cash = now;
      syncs_before = syncs;
    });
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(unsynced, 0) << "a change of the cash was not synced in its frame";
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Table, DurableCommits,
                         testing::Values(ShownEvent{"Win", {"--race", "0", "--autoplay"}, ""},
                                         ShownEvent{"Purchase",
                                                    {},
                                                    "setpref TotalCash 600\n"
                                                    "until scene MainMenu within 5\n"
                                                    "press play\n"
                                                    "press right\n"
                                                    "press buy\n"
                                                    "expect pref PurchasedCar1 = 1\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ps::test

// The preference store against a plain rewrite-and-rename file store doing the same writes, side by side.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "bench/bench_env.h"
#include "bench/contest.h"
#include "bench/file_store.h"
#include "engine/prefs.h"

namespace ps::bench {
namespace {
namespace fs = std::filesystem;

// About as many keys as the game saves.
const std::array<std::string, 16>& keys() {
  static const std::array<std::string, 16> k = [] {
    std::array<std::string, 16> out;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = "saved_value_" + std::to_string(i);
    return out;
  }();
  return k;
}

const std::string& key(int i) {
  return keys()[static_cast<std::size_t>(i) % keys().size()];
}

fs::path fresh_dir(const std::string& name) {
  const fs::path dir = env().scratch / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Both stores hold every key first. `durable` makes the file store fsync; `ours` and `theirs` act on the
// round number. Counters "prefs" and "file": seconds per round.
template <class Ours, class Theirs>
void contest(benchmark::State& state, const std::string& name, bool durable, Ours ours, Theirs theirs) {
  std::string error;
  auto prefs = Prefs::open(fresh_dir(name + "_prefs"), [&](const std::string& line) { error = line; });
  FileStore file(fresh_dir(name + "_file") / "prefs.txt", durable);
  for (std::size_t i = 0; i < keys().size(); ++i) {
    prefs->set_int(keys()[i], static_cast<int>(i));
    file.set_int(keys()[i], static_cast<int>(i));
  }
  prefs->save();
  int round = 0;
  Contest c({{"prefs", [&] { ours(*prefs, round); }}, {"file", [&] { theirs(file, round); }}});
  for (auto _ : state) {
    c.round();
    ++round;
  }
  c.report(state);
  if (!error.empty()) state.SkipWithError(error.c_str());
}

void BM_PrefsWrite(benchmark::State& s) {
  contest(
      s, "write", false, [](Prefs& p, int i) { p.set_int(key(i), i); },
      [](FileStore& f, int i) { f.set_int(key(i), i); });
}
void BM_PrefsSave(benchmark::State& s) {
  contest(
      s, "save", true,
      [](Prefs& p, int i) {
        p.set_int(key(i), i);
        p.save();
      },
      [](FileStore& f, int i) { f.set_int(key(i), i); });
}
// A thousand reads a round, so the clock's own cost stays out of the figure.
void BM_PrefsRead(benchmark::State& s) {
  contest(
      s, "read", false,
      [](Prefs& p, int i) {
        for (int k = 0; k < 1000; ++k) benchmark::DoNotOptimize(p.get_int(key(i + k)));
      },
      [](FileStore& f, int i) {
        for (int k = 0; k < 1000; ++k) benchmark::DoNotOptimize(f.get_int(key(i + k)));
      });
}

// A win's commit (cash and progress in one batch) as the game makes it, synced, beside the same batch not
// synced: the price of a win that a power cut cannot take back. Counters "synced" and "normal".
void BM_PrefsWinBatch(benchmark::State& state) {
  std::string error;
  auto open = [&](const std::string& name) {
    return Prefs::open(fresh_dir(name), [&](const std::string& line) { error = line; });
  };
  auto synced = open("win_synced"), normal = open("win_normal");
  int round = 0;
  auto win = [&round](Prefs& p, Prefs::Commit commit) {
    Prefs::Batch batch(p, commit);
    p.set_int("TotalCash", 500 * round);
    p.set_int("unlock_level", round % 50);
  };
  Contest c({{"synced", [&] { win(*synced, Prefs::Commit::Synced); }},
             {"normal", [&] { win(*normal, Prefs::Commit::Normal); }}});
  for (auto _ : state) {
    c.round();
    ++round;
  }
  c.report(state);
  if (!error.empty()) state.SkipWithError(error.c_str());
}

BENCHMARK(BM_PrefsWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrefsWinBatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrefsSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrefsRead)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ps::bench

// The preference store against a plain rewrite-and-rename file store doing the same writes.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "bench/bench_env.h"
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

fs::path fresh_dir(const std::string& name) {
  const fs::path dir = env().scratch / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Runs `body(store, i)` with a store holding every key; `save` also makes each write durable.
template <class Body>
void with_prefs(benchmark::State& state, const std::string& name, Body body) {
  std::string error;
  auto prefs = Prefs::open(fresh_dir(name), [&](const std::string& line) { error = line; });
  for (std::size_t i = 0; i < keys().size(); ++i) prefs->set_int(keys()[i], static_cast<int>(i));
  prefs->save();
  int i = 0;
  for (auto _ : state) body(*prefs, i++);
  if (!error.empty()) state.SkipWithError(error.c_str());
}

template <class Body>
void with_file_store(benchmark::State& state, const std::string& name, bool durable, Body body) {
  FileStore store(fresh_dir(name) / "prefs.txt", durable);
  for (std::size_t i = 0; i < keys().size(); ++i) store.set_int(keys()[i], static_cast<int>(i));
  int i = 0;
  for (auto _ : state) body(store, i++);
}

const std::string& key(int i) {
  return keys()[static_cast<std::size_t>(i) % keys().size()];
}

void BM_PrefsWrite(benchmark::State& s) {
  with_prefs(s, "prefs_write", [](Prefs& p, int i) { p.set_int(key(i), i); });
}
void BM_PrefsWriteSave(benchmark::State& s) {
  with_prefs(s, "prefs_save", [](Prefs& p, int i) {
    p.set_int(key(i), i);
    p.save();
  });
}
void BM_PrefsRead(benchmark::State& s) {
  with_prefs(s, "prefs_read", [](Prefs& p, int i) { benchmark::DoNotOptimize(p.get_int(key(i))); });
}
void BM_FileStoreWrite(benchmark::State& s) {
  with_file_store(s, "file_write", false, [](FileStore& f, int i) { f.set_int(key(i), i); });
}
void BM_FileStoreWriteFsync(benchmark::State& s) {
  with_file_store(s, "file_fsync", true, [](FileStore& f, int i) { f.set_int(key(i), i); });
}
void BM_FileStoreRead(benchmark::State& s) {
  with_file_store(s, "file_read", false,
                  [](FileStore& f, int i) { benchmark::DoNotOptimize(f.get_int(key(i))); });
}

BENCHMARK(BM_PrefsWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrefsWriteSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrefsRead);
BENCHMARK(BM_FileStoreWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FileStoreWriteFsync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FileStoreRead);

}  // namespace
}  // namespace ps::bench

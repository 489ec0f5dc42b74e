// What installing the DEB adds to a clean Debian root beside what the peer game's package adds, as apt
// resolves them (bench/install_closure.sh; PS_CLEAN_ROOT names the root).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/bench_env.h"
#include "bench/child_process.h"

namespace ps::bench {
namespace {

void BM_InstallClosure(benchmark::State& state) {
  const char* root = std::getenv("PS_CLEAN_ROOT");
  const auto out = env().scratch / "closure.txt";
  for (auto _ : state)
    run_child("/bin/bash",
              {(env().source_dir / "bench/install_closure.sh").string(),
               env().app.parent_path().parent_path().string(), env().scratch.string(), root ? root : ""},
              {}, out);
  std::ifstream in(out);
  std::string line;
  for (const std::string who : {"ours", "peer"}) {
    if (!std::getline(in, line) || line.rfind("packages", 0) != 0) {
      state.SkipWithError(line.rfind("skip ", 0) == 0 ? line.substr(5).c_str() : "no output");
      return;
    }
    std::istringstream words(line);
    std::string name;
    double v = 0;
    while (words >> name >> v) state.counters[who + "_" + name] = v;
  }
}
BENCHMARK(BM_InstallClosure)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace ps::bench

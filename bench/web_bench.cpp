// The game in a browser: the player's page's transfer, its start-up over a phone's network and offline, and
// the race's frame rate and CPU per frame in Debian's headless Chromium on SwiftShader (software WebGL 2),
// for the table to set beside the desktop window on Mesa's llvmpipe (BM_Window). Measured by bench/web.sh
// and web_page.mjs.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_env.h"
#include "bench/child_process.h"
#include "bench/figures.h"

namespace ps::bench {
namespace {

void BM_Web(benchmark::State& state) {
  const auto out = env().scratch / "web.txt";
  for (auto _ : state)
    run_child("/bin/bash",
              {(env().source_dir / "bench/web.sh").string(), env().source_dir.string(),
               (env().scratch.parent_path() / "web-node").string(), env().scratch.string()},
              {}, out);
  const Measured m = read_figures(out, "brotli_mb");
  if (m.figures.empty()) {
    state.SkipWithError(m.skipped.c_str());
    return;
  }
  for (const auto& [name, v] : m.figures) state.counters[name] = v;
}
BENCHMARK(BM_Web)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace ps::bench

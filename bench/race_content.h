// The race benches' games: a headless runtime on the real content at a level, and the content with more
// levels in the race scene, as a bigger game would hold.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/runtime/runtime.h"

namespace ps::bench {

std::filesystem::path content_dir();

// A headless game on `content` with the race scene loaded at `level`; null, with the benchmark skipped and
// the reason given, when the content is not there or does not load.
std::unique_ptr<Runtime> race_runtime(benchmark::State& state, const std::string& name, int level,
                                      const std::filesystem::path& content = content_dir());

// The content with `levels` more levels in the race scene, all inactive, ten moving obstacles each; the
// copy lives in the scratch folder. The largest size stays under the scene's collider limit.
std::filesystem::path scaled_content(int levels);

}  // namespace ps::bench

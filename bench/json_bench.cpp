// Our JSON reader against simdjson (DOM) and nlohmann-json on the same scene document.
#include <benchmark/benchmark.h>
#include <simdjson.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/bench_env.h"
#include "bench/contest.h"
#include "engine/file_text.h"
#include "engine/json.h"
#include "game/scenes.h"

namespace {

// Deterministic pseudo-random numbers for the generated document.
class Lcg {
 public:
  std::uint32_t next() {
    // The state wraps modulo 2^64. Its low bits repeat after short cycles, so the shift by 33
    // keeps the top 31 bits, which leaves the small remainders taken by the callers well mixed.
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(state_ >> 33);
  }
  // Takes one of 100 000 steps and never reaches hi: from -50 to 50 a step is 0.001, and a
  // remainder of 75 000 gives 25.
  double real(double lo, double hi) { return lo + (hi - lo) * (next() % 100000) / 100000.0; }

 private:
  // The fixed seed gives each new SceneWriter the same sequence, so runs parse the same generated
  // text.
  std::uint64_t state_ = 42;
};

class SceneWriter {
 public:
  // The size is tested only between whole levels, so the text ends up somewhat longer than
  // min_bytes but stays well-formed.
  std::string document(std::size_t min_bytes) {
    out_ = "{\n  \"name\": \"Race\",\n  \"objects\": [\n";
    for (int level = 0; out_.size() < min_bytes; ++level) {
      if (level > 0) out_ += ",\n";
      object("lvl_" + std::to_string(level), 2, 0);
    }
    out_ += "\n  ]\n}\n";
    return out_;
  }

 private:
  void indent(int n) { out_.append(static_cast<std::size_t>(n) * 2, ' '); }

  void vec3(const char* key, int in) {
    indent(in);
    out_ += "\"" + std::string(key) + "\": [" + num() + ", " + num() + ", " + num() + "]";
  }

  std::string num() {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", rng_.real(-50, 50));
    return buffer;
  }

  // Writes one object and, by recursion, its children. No newline or comma follows the closing
  // brace, because only the caller knows whether a sibling comes next.
  void object(const std::string& name, int in, int depth) {
    static const char* kTags[] = {"Untagged", "opponentcar", "Finish", "Player"};
    static const char* kTypes[] = {"PathFollower", "Collider", "MeshRenderer", "Rotator", "Animator"};
    indent(in);
    out_ += "{\n";
    indent(in + 1);
    out_ += "\"name\": \"" + name + "\",\n";
    indent(in + 1);
    out_ += "\"tag\": \"" + std::string(kTags[rng_.next() % 4]) + "\",\n";
    indent(in + 1);
    out_ += rng_.next() % 5 ? "\"active\": true,\n" : "\"active\": false,\n";
    vec3("position", in + 1);
    out_ += ",\n";
    vec3("rotation", in + 1);
    out_ += ",\n";
    vec3("scale", in + 1);
    out_ += ",\n";
    indent(in + 1);
    out_ += "\"components\": [\n";
    const int components = 1 + static_cast<int>(rng_.next() % 3);
    for (int c = 0; c < components; ++c) {
      indent(in + 2);
      out_ += "{\"type\": \"" + std::string(kTypes[rng_.next() % 5]) +
              "\", \"fields\": {\"speed\": " + num() + ", \"target\": \"" + name + "/child_" +
              std::to_string(c) + "\", \"loop\": true}}";
      out_ += c + 1 < components ? ",\n" : "\n";
    }
    indent(in + 1);
    out_ += "],\n";
    indent(in + 1);
    out_ += "\"children\": [";
    // Depths 0 and 1 get 3 to 6 children and depth 2 none, so one level holds between 1 + 3 + 9 =
    // 13 and 1 + 6 + 36 = 43 objects.
    const int children = depth < 2 ? 3 + static_cast<int>(rng_.next() % 4) : 0;
    for (int c = 0; c < children; ++c) {
      out_ += c == 0 ? "\n" : ",\n";
      object(name + "_" + std::to_string(c), in + 2, depth + 1);
    }
    if (children > 0) {
      out_ += "\n";
      indent(in + 1);
    }
    out_ += "]\n";
    indent(in);
    out_ += "}";
  }

  Lcg rng_;
  std::string out_;
};

std::filesystem::path race_file() {
  return ps::bench::env().source_dir / "content" / ps::scenes::kRace.file;
}

bool from_content() {
  return std::filesystem::is_regular_file(race_file());
}

// The race scene from content/ when it is there, else a generated document of 1 MiB shaped like one.
const std::string& scene() {
  // Filled on the first call and kept, so all parsers see the same text and later calls cost no
  // file access or generation.
  static const std::string text = [] {
    if (!from_content()) return SceneWriter().document(1 << 20);
    return ps::read_whole_file(race_file()).text;
  }();
  return text;
}

// The three parsers on the same text in turn. Counters: seconds per parse of each.
void BM_JsonParse(benchmark::State& state) {
  // simdjson may read past the end of its input and needs spare bytes there, hence the padded
  // copy. Making it here also fills scene() before the first timed round.
  const simdjson::padded_string padded(scene());
  // Reused across rounds, so simdjson can keep its buffers instead of allocating them for each
  // parse.
  simdjson::dom::parser parser;
  bool simdjson_ok = true;
  ps::bench::Contest c({{"ours", [] { benchmark::DoNotOptimize(ps::json::parse(scene())); }},
                        {"simdjson",
                         [&] {
                           simdjson::dom::element doc;
                           // After one failure the && skips the parse in later rounds, so the
                           // simdjson time no longer means anything; the flag turns the run into
                           // an error below.
                           simdjson_ok = simdjson_ok && parser.parse(padded).get(doc) == simdjson::SUCCESS;
                           benchmark::DoNotOptimize(doc);
                         }},
                        {"nlohmann", [] { benchmark::DoNotOptimize(nlohmann::json::parse(scene())); }}});
  for (auto _ : state) c.round();
  c.report(state);
  state.SetLabel(std::to_string(scene().size() / 1024) + " KiB " +
                 (from_content() ? "race scene" : "generated"));
  if (!simdjson_ok) state.SkipWithError("simdjson rejected the scene");
}
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond);

}  // namespace

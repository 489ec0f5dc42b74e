// Several ways of doing the same work, timed in turn within each iteration (the order alternating), so
// machine noise and cache warmth fall on all of them alike. Each way's seconds per iteration become a
// counter of the benchmark under its name.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ps::bench {

class Contest {
 public:
  using Entrant = std::pair<std::string, std::function<void()>>;

  explicit Contest(std::vector<Entrant> entrants)
      : entrants_(std::move(entrants)), seconds_(entrants_.size()) {}

  // One iteration: every entrant once, forwards on even rounds and backwards on odd ones.
  void round() {
    const std::size_t n = entrants_.size();
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t i = rounds_ % 2 == 0 ? k : n - 1 - k;
      const auto start = std::chrono::steady_clock::now();
      entrants_[i].second();
      seconds_[i] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    ++rounds_;
  }

  void report(benchmark::State& state) const {
    for (std::size_t i = 0; i < entrants_.size(); ++i)
      state.counters[entrants_[i].first] = rounds_ ? seconds_[i] / static_cast<double>(rounds_) : 0;
  }

 private:
  std::vector<Entrant> entrants_;
  std::vector<double> seconds_;
  std::size_t rounds_ = 0;
};

}  // namespace ps::bench

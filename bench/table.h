// The one table `make bench` prints: each row sets a measured figure against a side-by-side reference.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace ps::bench {

// A figure taken from one benchmark: its real time per iteration, or one of its counters.
struct Figure {
  std::string bench;
  std::string counter;     // empty: seconds per iteration
  std::string unit = "s";  // "s" is shown as ns/us/ms/s; anything else is printed after the number
  double scale = 1;        // e.g. 1/1000 for a per-item figure from a frame of 1 000 items
};

enum class Check { None, RatioAtMost, ValueBelow, ValueAtLeast };

struct Row {
  std::string what;
  Figure ours;
  // The side-by-side reference; with no bench the ratio is taken against `budget` instead.
  Figure reference;
  std::string reference_name;
  double budget = 0;
  Check check = Check::None;
  double limit = 0;
  std::string target;
  // Counters of ours and of the reference that must be equal (pairs found); shown in the row.
  std::pair<std::string, std::string> agree_counter;
};

// Collects every run instead of printing it.
class Collector : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override;
  const Run* find(const std::string& name) const;

 private:
  std::map<std::string, Run> runs_;
};

void print_table(std::ostream& out, const Collector& runs, const std::vector<Row>& rows);

// One row per run of `bench` with each argument, one column per counter (Figure.counter and unit).
void print_series(std::ostream& out, const Collector& runs, const std::string& bench,
                  const std::string& arg_title, const std::vector<std::string>& args,
                  const std::vector<std::pair<std::string, Figure>>& columns);

}  // namespace ps::bench

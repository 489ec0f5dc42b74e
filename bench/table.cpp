/*
 * Stores benchmark runs by name and turns them into Markdown tables. The benchmark library feeds
 * ReportRuns as runs finish, so the tables are printed after that; they look up runs by the same
 * names, and each figure goes through value() for scaling and show() for its unit. A run that is
 * missing or failed becomes text in its row or cell instead of stopping the output.
 */
#include "bench/table.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace ps::bench {

void Collector::ReportRuns(const std::vector<Run>& runs) {
  // Keyed by function and arguments only, so rows need not spell out iteration counts or time kinds.
  for (const Run& r : runs)
    if (r.run_type == Run::RT_Iteration)
      runs_[r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args)] = r;
}

// The key is the function name and its arguments, as in "BM_Window/0/1280/720". The pointer
// survives later insertions because map nodes do not move, but a later run under the same name
// overwrites what it points to.
const benchmark::BenchmarkReporter::Run* Collector::find(const std::string& name) const {
  auto it = runs_.find(name);
  return it == runs_.end() ? nullptr : &it->second;
}

namespace {

using Run = benchmark::BenchmarkReporter::Run;

std::string fixed(double v, int digits) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", digits, v);
  return buffer;
}

// Three significant figures are all a timing run can vouch for.
std::string significant(double v) {
  const double a = std::fabs(v);
  // 123.4 gives "123", 12.34 gives "12.3" and 1.234 gives "1.23".
  return fixed(v, a >= 100 ? 0 : a >= 10 ? 1 : 2);
}

std::string show(double v, const std::string& unit) {
  if (unit != "s") return significant(v) + (unit.empty() ? "" : " " + unit);
  const double a = std::fabs(v);
  // The size picks the unit, so 0.00042 s is shown as "420 us".
  if (a < 1e-6) return significant(v * 1e9) + " ns";
  if (a < 1e-3) return significant(v * 1e6) + " us";
  if (a < 1) return significant(v * 1e3) + " ms";
  return significant(v) + " s";
}

std::optional<double> value(const Run& run, const Figure& f) {
  // The accumulated time covers all iterations: 2 s over 1000 iterations is 0.002 s each, before
  // scaling.
  if (f.counter.empty()) return f.scale * run.real_accumulated_time / static_cast<double>(run.iterations);
  auto it = run.counters.find(f.counter);
  if (it == run.counters.end()) return std::nullopt;
  return f.scale * it->second.value;
}

struct Cells {
  std::string ours, reference, ratio, verdict;
};

Cells measure(const Collector& runs, const Row& row) {
  Cells c;
  const Run* ours = runs.find(row.ours.bench);
  const Run* ref = row.reference.bench.empty() ? nullptr : runs.find(row.reference.bench);
  // Errors are checked first so that a skip reason wins over "not run"; a failed reference also
  // ends the row, even when ours was measured.
  for (const Run* r : {ours, ref})
    if (r && r->error_occurred) {
      c.verdict = "skipped: " + r->error_message;
      return c;
    }
  if (!ours || (!row.reference.bench.empty() && !ref)) {
    c.verdict = "not run";
    return c;
  }
  const auto mine = value(*ours, row.ours);
  if (!mine) {
    c.verdict = "no figure '" + row.ours.counter + "'";
    return c;
  }
  c.ours = show(*mine, row.ours.unit);
  if (!ours->report_label.empty()) c.ours += " [" + ours->report_label + "]";
  std::optional<double> base;
  if (ref) {
    base = value(*ref, row.reference);
    if (base) c.reference = row.reference_name + " " + show(*base, row.reference.unit);
  } else if (row.budget > 0) {
    // The budget counts only when no reference bench is named, and is in the unit of our figure
    // after scaling.
    base = row.budget;
    c.reference = row.reference_name + " " + show(row.budget, row.ours.unit);
  }
  // Without a positive base there is no ratio, which also guards the division; the RatioAtMost
  // check then reads "MISSED".
  const std::optional<double> ratio = base && *base > 0 ? std::optional(*mine / *base) : std::nullopt;
  // A tiny ratio would round to "0.00x", so 0.0042 is shown as "0.420%".
  if (ratio) c.ratio = *ratio < 0.01 ? fixed(*ratio * 100, 3) + "%" : significant(*ratio) + "x";

  switch (row.check) {
    case Check::None:
      c.verdict = "-";
      break;
    case Check::RatioAtMost:
      c.verdict = ratio && *ratio <= row.limit ? "met" : "MISSED";
      break;
    case Check::ValueBelow:
      c.verdict = *mine < row.limit ? "met" : "MISSED";
      break;
    case Check::ValueAtLeast:
      c.verdict = *mine >= row.limit ? "met" : "MISSED";
      break;
  }
  // Comes after the switch because differing or absent counts must replace even a "met" verdict.
  if (!row.agree_counter.first.empty() && ref) {
    const auto x = value(*ours, {row.ours.bench, row.agree_counter.first, ""});
    const auto y = value(*ref, {row.reference.bench, row.agree_counter.second, ""});
    c.ours += " (" + (x ? fixed(*x, 0) : std::string("?")) + " pairs)";
    c.reference += " (" + (y ? fixed(*y, 0) : std::string("?")) + ")";
    if (!x || !y || *x != *y) c.verdict = "PAIRS DIFFER";
  }
  return c;
}

}  // namespace

void print_table(std::ostream& out, const Collector& runs, const std::vector<Row>& rows) {
  out << "| what | ours | reference | ratio | target | result |\n|---|---|---|---|---|---|\n";
  for (const Row& row : rows) {
    const Cells c = measure(runs, row);
    out << "| " << row.what << " | " << c.ours << " | " << c.reference << " | " << c.ratio << " | "
        << (row.target.empty() ? "-" : row.target) << " | " << c.verdict << " |\n";
  }
}

void print_series(std::ostream& out, const Collector& runs, const std::string& bench,
                  const std::string& arg_title, const std::vector<std::string>& args,
                  const std::vector<std::pair<std::string, Figure>>& columns) {
  out << "| " << arg_title;
  for (const auto& [title, f] : columns) out << " | " << title;
  out << " |\n|---";
  for (std::size_t i = 0; i < columns.size(); ++i) out << "|---";
  out << "|\n";
  for (const std::string& arg : args) {
    out << "| " << arg;
    // Each argument must be spelled as in the stored key: "700" for BM_SceneScale finds
    // "BM_SceneScale/700".
    const Run* run = runs.find(bench + "/" + arg);
    for (const auto& [title, f] : columns) {
      const auto v = run && !run->error_occurred ? value(*run, f) : std::nullopt;
      out << " | "
          << (v                            ? show(*v, f.unit)
              : run && run->error_occurred ? "skipped: " + run->error_message
                                           : "-");
    }
    out << " |\n";
  }
}

}  // namespace ps::bench

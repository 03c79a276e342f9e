// The layout audit (chart/board/layout_audit.h): how long one board's
// overlap check takes, and the whole sample — 17 280 charts, each natal,
// with each decade and with each age 1–99 alone and with each month —
// counted on every core, as designed and with everything the chart adds on
// request. The overlap counts are reported as counters; they must be 0.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <future>
#include <iostream>
#include <thread>
#include <vector>

#include "chart/board/chart_model.h"
#include "chart/board/collisions.h"
#include "chart/board/layout_audit.h"
#include "engine/casting.h"

namespace ziwei {
namespace {

// One year and month board's overlap check.
void BM_OverlapCheck(benchmark::State& st) {
  ChartState state;
  EntryInput in;
  in.birth = BirthData{StemBranch{Stem::Jia, Branch::Zi}, 5, 5, 1, false};
  CastFromEntry(state, in);
  board::ChartModel model(state);
  model.Load({});
  model.SelectCombo3(65);
  model.SelectCombo4(4);
  board::OverlapCounter counter;
  for (auto _ : st) benchmark::DoNotOptimize(counter.Count(model.board()));
}
BENCHMARK(BM_OverlapCheck)->Unit(benchmark::kMicrosecond);

board::AuditResult AuditInParallel(const board::AuditOptions& options, int step = 1) {
  const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::future<board::AuditResult>> parts;
  for (int t = 0; t < threads; ++t)
    parts.push_back(std::async(std::launch::async, [t, threads, options, step] {
      return board::AuditCharts(t * step, board::kAuditCharts, threads * step, options);
    }));
  board::AuditResult total;
  for (auto& p : parts) total.Add(p.get());
  return total;
}

void Report(benchmark::State& st, const board::AuditResult& r) {
  st.counters["charts"] = static_cast<double>(r.charts);
  st.counters["boards"] = static_cast<double>(r.boards);
  st.counters["overlaps"] = static_cast<double>(r.overlaps);
  st.counters["boards_with_overlaps"] = static_cast<double>(r.boardsWithOverlaps);
  for (const auto& [kind, n] : r.kinds) std::cerr << "  " << n << "  " << kind << '\n';
  for (const std::string& e : r.examples) std::cerr << "  " << e << '\n';
}

// Every 97th chart of the sample.
void BM_SampleSubset(benchmark::State& st) {
  board::AuditResult r;
  for (auto _ : st) r = AuditInParallel({}, 97);
  Report(st, r);
}
BENCHMARK(BM_SampleSubset)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The whole sample.
void BM_FullSample(benchmark::State& st) {
  board::AuditResult r;
  for (auto _ : st) r = AuditInParallel({});
  Report(st, r);
}
BENCHMARK(BM_FullSample)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// Everything the chart adds on request turned on, each palace selected
// with its flying arrows (on the natal chart and with each decade and year),
// and a day and an hour with each month.
board::AuditOptions AllOn() {
  board::AuditOptions o;
  o.view = core::ChartViewSettings{true, true, true, true, true, true, true};
  o.selections = true;
  o.layerSelections = true;
  o.daysAndHours = true;
  return o;
}

void BM_SampleSubsetAllOn(benchmark::State& st) {
  board::AuditResult r;
  for (auto _ : st) r = AuditInParallel(AllOn(), 97);
  Report(st, r);
}
BENCHMARK(BM_SampleSubsetAllOn)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// Every 97th chart with everything on and, with each month, every day and
// every hour of a day.
void BM_SampleSubsetEveryDayAndHour(benchmark::State& st) {
  board::AuditOptions o = AllOn();
  o.everyDayAndHour = true;
  board::AuditResult r;
  for (auto _ : st) r = AuditInParallel(o, 97);
  Report(st, r);
}
BENCHMARK(BM_SampleSubsetEveryDayAndHour)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_FullSampleAllOn(benchmark::State& st) {
  board::AuditResult r;
  for (auto _ : st) r = AuditInParallel(AllOn());
  Report(st, r);
}
BENCHMARK(BM_FullSampleAllOn)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace ziwei

BENCHMARK_MAIN();

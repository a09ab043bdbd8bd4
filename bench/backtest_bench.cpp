// lotto642-draws backtest over the largest archive the store allows: every draw from
// 208 to 9361 ranked five ways, the figures of the table and of the picture.

#include <benchmark/benchmark.h>

#include "bench_table.h"
#include "largest_archive.h"
#include "records/backtest.h"

namespace {

void BM_Backtest(benchmark::State& state) {
  const std::vector<lotto::DrawRecord> archive = bench::LargestArchive();
  for (auto _ : state) {
    lotto::records::BacktestResult result =
        lotto::records::RunBacktest(archive, lotto::records::kDefaultBacktestFrom, lotto::records::kDefaultTop);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() * (lotto::kLastDrawIndex + 1 - lotto::records::kDefaultBacktestFrom));
}
BENCHMARK(BM_Backtest)
    ->Name("BM_Backtest/9362 draws")
    ->Unit(benchmark::kMillisecond)
    ->Apply([](benchmark::internal::Benchmark* b) { bench::WithFastest(b); });

}  // namespace

#pragma once
// The benchmark program's parts, registered from main.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace bench {

// Adds the fastest of the repetitions to their statistics: the figure least disturbed
// by other work on the machine, which the table shows.
inline benchmark::internal::Benchmark* WithFastest(benchmark::internal::Benchmark* b) {
  return b->ComputeStatistics("fastest", [](const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
  });
}

// BM_ScreenClear, BM_Paint/<title> and BM_Paint9362/<title> for every window, and the
// skip table's redraw.
void RegisterWindowBenchmarks();

}  // namespace bench

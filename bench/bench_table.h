#pragma once
// The benchmark program's parts, registered from main.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// Adds the fastest of the repetitions to their statistics: the figure least disturbed
// by other work on the machine, which the table shows.
inline benchmark::internal::Benchmark* WithFastest(benchmark::internal::Benchmark* b) {
  return b->ComputeStatistics("fastest", [](const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
  });
}

// The names of the benchmarks registered through Register, in that order: the table
// keeps it however the runs were interleaved.
inline std::vector<std::string>& TableOrder() {
  static std::vector<std::string> names;
  return names;
}

// RegisterBenchmark, with the fastest repetition and a place in the table's order.
template <class... Args>
benchmark::internal::Benchmark* Register(const std::string& name, Args&&... args) {
  TableOrder().push_back(name);
  return WithFastest(benchmark::RegisterBenchmark(name.c_str(), std::forward<Args>(args)...));
}

// BM_ScreenClear, BM_Paint/<title> and BM_Paint9362/<title> for every window, and the
// skip table's redraw.
void RegisterWindowBenchmarks();

}  // namespace bench

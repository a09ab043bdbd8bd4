// The full paint of each analysis window into the off-screen screen, next to a
// full-screen clear of the same screen for scale.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "analyses/conjunction_analyzer_window.h"
#include "analyses/frequency_analyzer_window.h"
#include "analyses/overdue_chart_window.h"
#include "analyses/regression_window.h"
#include "bench_screen.h"
#include "history/draw_history.h"
#include "platform/device_context.h"

namespace {

using bench::BenchFont;
using bench::ClientContext;
using bench::Screen;

void BM_ScreenClear(benchmark::State& state) {
  platform::DeviceContext dc(Screen(), BenchFont(), {0, 0},
                             platform::Region(Screen().bounds()), nullptr);
  const platform::Rect all = Screen().bounds();
  std::uint8_t shade = 0;
  for (auto _ : state) {
    dc.fillRect(all, {shade, shade, shade});
    ++shade;
    benchmark::DoNotOptimize(Screen().data());
    benchmark::ClobberMemory();
  }
}

template <class W>
void BM_Paint(benchmark::State& state) {
  W window(nullptr);
  platform::DeviceContext dc = ClientContext();
  for (auto _ : state) {
    window.paint(dc);
    benchmark::DoNotOptimize(Screen().data());
    benchmark::ClobberMemory();
  }
}

}  // namespace

int main(int argc, char** argv) {
  lotto::BuildRecentDraws();
  benchmark::RegisterBenchmark("BM_ScreenClear", BM_ScreenClear);
  benchmark::RegisterBenchmark("BM_Paint/Frequency Analyzer",
                               BM_Paint<lotto::FrequencyAnalyzerWindow>);
  benchmark::RegisterBenchmark("BM_Paint/Regression Analyzer", BM_Paint<lotto::RegressionWindow>);
  benchmark::RegisterBenchmark("BM_Paint/Conjunction Analyzer",
                               BM_Paint<lotto::ConjunctionAnalyzerWindow>);
  benchmark::RegisterBenchmark("BM_Paint/'OVERDUE' Chart", BM_Paint<lotto::OverdueChartWindow>);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

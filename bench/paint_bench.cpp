// The full paint of each analysis window into the off-screen screen, next to a
// full-screen clear of the same screen for scale.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "analyses/conjunction_analyzer_window.h"
#include "analyses/frequency_analyzer_window.h"
#include "analyses/frequency_chart_window.h"
#include "analyses/overdue_chart_window.h"
#include "analyses/regression_window.h"
#include "analyses/trend_graph_window.h"
#include "bench_screen.h"
#include "history/dates.h"
#include "history/draw_history.h"
#include "largest_archive.h"
#include "platform/device_context.h"
#include "shell/shared_state.h"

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

// The second-level windows paint the draw their date selection chose, with the texts
// its header set.
void ChooseDraw(int draw) {
  lotto::SelectedDraw = static_cast<std::int16_t>(draw);
  const lotto::DrawDate date = lotto::DateOfDraw(lotto::SelectedDraw);
  lotto::SelectedDateText = lotto::DateText(date);
  lotto::SelectedDateCaption = lotto::DateCaption(date, draw + 1);
}

template <class W>
void BM_PaintAtDraw(benchmark::State& state, int draw) {
  ChooseDraw(draw);
  BM_Paint<W>(state);
}

template <class W>
void BM_PaintOnLargestArchive(benchmark::State& state, int draw) {
  const bench::WithLargestArchive largest;
  BM_PaintAtDraw<W>(state, draw);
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
  // Where their date selections open: the newest draw for the chart, the first for
  // the graph; then the newest draw of the largest archive, and the graph's longest
  // line there, 600 draws.
  constexpr int kNewest = lotto::kLastDrawIndex;
  benchmark::RegisterBenchmark("BM_Paint/Frequency Chart", BM_PaintAtDraw<lotto::FrequencyChartWindow>, 208);
  benchmark::RegisterBenchmark("BM_Paint/Trend Graph", BM_PaintAtDraw<lotto::TrendGraphWindow>, 0);
  benchmark::RegisterBenchmark("BM_Paint/Frequency Chart/9362 draws",
                               BM_PaintOnLargestArchive<lotto::FrequencyChartWindow>, kNewest);
  benchmark::RegisterBenchmark("BM_Paint/Trend Graph/9362 draws",
                               BM_PaintOnLargestArchive<lotto::TrendGraphWindow>, kNewest);
  benchmark::RegisterBenchmark("BM_Paint/Trend Graph/9362 draws, 600 shown",
                               BM_PaintOnLargestArchive<lotto::TrendGraphWindow>, kNewest + 1 - 600);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

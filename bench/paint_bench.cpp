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
#include "history/draw_history.h"
#include "platform/device_context.h"
#include "platform/font.h"
#include "platform/framebuffer.h"
#include "platform/region.h"
#include "platform/window.h"

namespace {

const platform::Font& BenchFont() {
  static const std::unique_ptr<platform::Font> font = platform::Font::load();
  return *font;
}

// The screen every benchmark draws into, and a context over a window's client area
// where a 640 x 480 analysis window has it.
platform::Framebuffer& Screen() {
  static platform::Framebuffer screen;
  return screen;
}

platform::DeviceContext ClientContext() {
  const platform::Point origin{platform::kBorderWidth,
                               platform::kBorderWidth + platform::kCaptionHeight +
                                   platform::kMenuBarHeight};
  const platform::Rect client{origin.x, origin.y, origin.x + 638, origin.y + 440};
  return platform::DeviceContext(Screen(), BenchFont(), origin, platform::Region(client),
                                 nullptr);
}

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

// Windows whose paint ends with a redraw through their own device context need a
// created window: they are painted through a window system on the off-screen back
// end. And the skip counting of the Skipping Habit Table over the largest archive
// the store allows, alone and as the table redraw it is part of.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analyses/date_select_window.h"
#include "analyses/enter_data_window.h"
#include "analyses/overdue_chart_window.h"
#include "analyses/patterns_window.h"
#include "analyses/random_numbers_window.h"
#include "analyses/regression_window.h"
#include "analyses/skipping_habit_window.h"
#include "bench_screen.h"
#include "largest_archive.h"
#include "history/draw_history.h"
#include "platform/backend.h"
#include "platform/window_system.h"
#include "shell/commands.h"
#include "shell/shared_state.h"

namespace {

using bench::BenchFont;

// One window created on its own off-screen window system.
template <class W>
struct CreatedWindow {
  template <class... Args>
  explicit CreatedWindow(Args&&... args)
      : window(system.create(std::make_unique<W>(std::forward<Args>(args)..., nullptr))) {}
  platform::OffscreenBackend backend;
  platform::WindowSystem system{backend, BenchFont()};
  platform::Window* window;
};

template <class W, class... Args>
void BM_Paint(benchmark::State& state, Args&&... args) {
  lotto::BuildRecentDraws();
  CreatedWindow<W> created(std::forward<Args>(args)...);
  if (created.window == nullptr) {
    state.SkipWithError("the window could not be created");
    return;
  }
  platform::DeviceContext dc = created.window->getDC();
  for (auto _ : state) {
    created.window->paint(dc);
    benchmark::DoNotOptimize(created.system.screen().data());
    benchmark::ClobberMemory();
  }
}

// The whole repaint as the window system does it: the erase of the client, the
// window's paint and its buttons.
template <class W>
void BM_Repaint(benchmark::State& state) {
  lotto::BuildRecentDraws();
  CreatedWindow<W> created;
  if (created.window == nullptr) {
    state.SkipWithError("the window could not be created");
    return;
  }
  for (auto _ : state) {
    created.window->invalidateAll(true);
    created.system.processPending();
    benchmark::DoNotOptimize(created.system.screen().data());
    benchmark::ClobberMemory();
  }
}

void BM_SkipCounting(benchmark::State& state) {
  const std::vector<lotto::DrawRecord> archive = bench::LargestArchive();
  int tested = 0;
  for (auto _ : state) {
    tested = tested % lotto::kLastNumber + 1;
    benchmark::DoNotOptimize(lotto::ComputeSkipFigures(archive, tested, 6));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(archive.size()));
}

// Command 11117 as the number buttons and menus send it: count and draw the table.
void BM_SkipTableRedraw(benchmark::State& state) {
  const bench::WithLargestArchive largest;
  CreatedWindow<lotto::SkippingHabitWindow> created;
  lotto::TimePeriod = 6;
  for (auto _ : state) {
    created.system.sendCommand(lotto::cmd::RedrawSkipTable);
    benchmark::DoNotOptimize(created.system.screen().data());
    benchmark::ClobberMemory();
  }
}

const bool registered = [] {
  benchmark::RegisterBenchmark("BM_Paint/Patterns", BM_Paint<lotto::PatternsWindow>);
  benchmark::RegisterBenchmark("BM_Paint/Skipping Habit Table",
                               BM_Paint<lotto::SkippingHabitWindow>);
  benchmark::RegisterBenchmark("BM_Paint/Random Numbers Generator",
                               BM_Paint<lotto::RandomNumbersWindow>);
  benchmark::RegisterBenchmark("BM_Repaint/Regression Analyzer", BM_Repaint<lotto::RegressionWindow>);
  benchmark::RegisterBenchmark("BM_Repaint/'OVERDUE' Chart", BM_Repaint<lotto::OverdueChartWindow>);
  benchmark::RegisterBenchmark("BM_Repaint/Patterns", BM_Repaint<lotto::PatternsWindow>);
  // The date selections open on their own draws; Enter New Data on the newest one.
  for (const lotto::WindowDescriptor* selection :
       {&lotto::DateSelectWindow::kFrequencyChartSelectDate, &lotto::DateSelectWindow::kEnterDataSelectDate,
        &lotto::DateSelectWindow::kTrendGraphSelectDate}) {
    benchmark::RegisterBenchmark((std::string("BM_Paint/") + selection->title).c_str(),
                                 [selection](benchmark::State& state) {
                                   BM_Paint<lotto::DateSelectWindow>(state, *selection);
                                 });
  }
  benchmark::RegisterBenchmark("BM_Paint/Enter New Data", [](benchmark::State& state) {
    lotto::EntryRow = lotto::kNewestRow;
    BM_Paint<lotto::EnterDataWindow>(state);
  });
  benchmark::RegisterBenchmark("BM_SkipCounting/9362 draws", BM_SkipCounting);
  benchmark::RegisterBenchmark("BM_SkipTableRedraw/9362 draws", BM_SkipTableRedraw)
      ->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace

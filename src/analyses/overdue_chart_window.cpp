#include "analyses/overdue_chart_window.h"

#include "shell/button_layouts.h"
#include "shell/commands.h"
#include "shell/drawing.h"
#include "shell/palette.h"
#include "shell/shared_state.h"

namespace lotto {

OverdueScores ComputeOverdueScores(const DrawRows& rows) {
  OverdueScores score{};
  for (int p = 1; p <= 5; ++p) {
    const DrawCounts count = CountRows(rows, PeriodTable[p].firstRow, PeriodTable[p + 1].firstRow - 1);
    const double divisor = PeriodTable[p].OverdueDivisor;
    for (int n = kFirstNumber; n <= kLastNumber; ++n) {
      // The order of the operations is part of the result: it fixes the rounding.
      score[n] = score[n] - (count[n] / divisor - 1.0 / 7.0) * p;
    }
  }
  return score;
}

OverdueFigures ScaleOverdueScores(const OverdueScores& rawScores) {
  OverdueFigures f;
  f.OverdueScore = rawScores;
  f.low = 0.0;
  f.high = -200.0;
  for (int n = kFirstNumber; n <= kLastNumber; ++n) {
    if (f.OverdueScore[n] < f.low) f.low = f.OverdueScore[n];
    if (f.OverdueScore[n] > f.high) f.high = f.OverdueScore[n];
  }
  if (f.low < 0.0) {
    f.high = f.high - f.low;
    for (int n = kFirstNumber; n <= kLastNumber; ++n) {
      f.OverdueScore[n] = f.OverdueScore[n] - f.low;
    }
    f.low = 0.0;
  }
  f.scale = chart::PixelsPerUnit(331.0, f.high - f.low);
  f.barFactor = f.scale * 0.25;
  for (int n = kFirstNumber; n <= kLastNumber; ++n) {
    f.barHeight[n] = 4 * static_cast<int>(f.OverdueScore[n] * f.barFactor);
  }
  return f;
}

OverdueFigures ComputeOverdueFigures(const DrawRows& rows) {
  return ScaleOverdueScores(ComputeOverdueScores(rows));
}

const WindowDescriptor OverdueChartWindow::kDescriptor{
    .title = "'OVERDUE' Chart",
    .mode = mode::OverdueChart,
    .menu = "menu4",
    .buttons = buttons::kExitOnly,
    .resetsTimePeriod = true,
    .helpCommand = cmd::OverdueChartHelp,
};

OverdueChartWindow::OverdueChartWindow(platform::Window* parent)
    : AnalysisWindow(kDescriptor, parent) {}

void OverdueChartWindow::paint(platform::DeviceContext& dc) {
  const OverdueFigures f = ComputeOverdueFigures(RecentDraws);

  dc.setBkColor(palette::LightGrey);
  chart::DrawPanelAndNumberAxis(dc);
  chart::DrawNumberLabels(dc, [](int) { return palette::Yellow; });
  chart::DrawCountAxis(dc);

  dc.setTextColor(palette::DarkBlue);
  for (int j = 0; j <= 10; ++j) {
    const int y = chart::kBaseline - 33 * j;
    if (j >= 1) DrawLine(dc, 36, y, 39, y, PenStyle::Solid, 1, palette::Blue);
    WriteText(dc, 18, 347 - 33 * j, RightAligned(j, 2));
  }

  chart::Bars bars;
  for (int n = kFirstNumber; n <= kLastNumber; ++n) {
    bars[n].height = f.barHeight[n];
    bars[n].guide = chart::BarTop(f.barHeight[n]) < chart::kBaseline;
  }
  chart::DrawBarsAndGuides(dc, bars,
                           {.colour = palette::DarkRed, .guideLeft = 45, .guideRaise = 1});
}

}  // namespace lotto

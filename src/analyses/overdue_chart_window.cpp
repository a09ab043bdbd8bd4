#include "analyses/overdue_chart_window.h"

#include "shell/drawing.h"
#include "shell/palette.h"
#include "shell/shared_state.h"

namespace lotto {

OverdueScores ComputeOverdueScores(const DrawRows& rows) {
  OverdueScores score{};
  for (int p = 1; p <= 5; ++p) {
    DrawCounts count{};
    for (int r = PeriodTable[p].firstRow; r < PeriodTable[p + 1].firstRow; ++r) {
      for (int k = 1; k <= 6; ++k) {
        if (CountablePlace(rows[r][k])) ++count[rows[r][k]];
      }
    }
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

OverdueChartWindow::OverdueChartWindow(platform::Window* parent)
    : AnalysisWindow("'OVERDUE' Chart", parent) {
  WindowMode = 4;
  addButton(1013, "Exit", 7, 395, 625, 40);
  useAnalysisWindowStyle();
  TimePeriod = 1;
  loadMenu("menu4");
}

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

  for (int n = kLastNumber; n >= kFirstNumber; --n) {
    const int x = chart::BarColumn(n);
    const int top = chart::BarTop(f.barHeight[n]);
    DrawLine(dc, x, chart::kBaseline, x, top, PenStyle::Solid, 3, palette::DarkRed);
    if (top < chart::kBaseline) {
      DrawLine(dc, 45, top - 1, x, top - 1, PenStyle::Dot, 1, palette::Magenta);
    }
  }
}

}  // namespace lotto

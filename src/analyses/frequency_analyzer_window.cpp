#include "analyses/frequency_analyzer_window.h"

#include "shell/drawing.h"
#include "shell/palette.h"
#include "shell/shared_state.h"

namespace lotto {

namespace {
constexpr double kAxisPixels = 331.0;
}

FrequencyFigures ComputeFrequencyFigures(const DrawRows& rows, int timePeriod) {
  FrequencyFigures f;
  for (int r = PeriodTable[timePeriod].firstRow; r <= kNewestRow; ++r) {
    for (int k = 1; k <= 6; ++k) {
      if (CountablePlace(rows[r][k])) ++f.DrawCount[rows[r][k]];
    }
  }
  f.axis = chart::ScaleCounts(f.DrawCount, kAxisPixels);
  return f;
}

FrequencyAnalyzerWindow::FrequencyAnalyzerWindow(platform::Window* parent)
    : AnalysisWindow("Frequency Analyzer", parent) {
  WindowMode = 1;
  chart::AddPeriodAndExitButtons(*this);
  useAnalysisWindowStyle();
  TimePeriod = 1;  // always opens on the two-year period
  loadMenu("menu1");
}

void FrequencyAnalyzerWindow::paint(platform::DeviceContext& dc) {
  const FrequencyFigures f = ComputeFrequencyFigures(RecentDraws, TimePeriod);
  const chart::CountScale& axis = f.axis;

  dc.setBkColor(palette::LightGrey);
  chart::DrawPanelAndNumberAxis(dc);
  chart::DrawNumberLabels(dc, [](int) { return palette::Yellow; });
  chart::DrawCountAxis(dc);
  dc.setTextColor(palette::DarkRed);
  WriteText(dc, 450, 5, chart::PeriodCaption(TimePeriod));

  dc.setTextColor(palette::DarkBlue);
  for (int k = 1; k * axis.scale < 335; ++k) {
    const int value = axis.lowest + k;
    const int y = chart::kBaseline - k * axis.scale;
    if (value % axis.labelStep == 0) {
      WriteText(dc, 8, 347 - k * axis.scale, RightAligned(value, 3));
      DrawLine(dc, 35, y, 39, y, PenStyle::Solid, 1, palette::Purple);
    } else {
      DrawLine(dc, 37, y, 39, y, PenStyle::Solid, 1, palette::Purple);
    }
  }
  WriteText(dc, 8, 350, RightAligned(axis.lowest, 3));

  // From 42 down, so the bars of lower numbers stand over the guides of higher ones.
  for (int n = kLastNumber; n >= kFirstNumber; --n) {
    const int x = chart::BarColumn(n);
    const int top = chart::BarTop((f.DrawCount[n] - axis.lowest) * axis.scale);
    DrawLine(dc, x, chart::kBaseline, x, top, PenStyle::Solid, 3, palette::Purple);
    if (f.DrawCount[n] != axis.lowest) {
      DrawLine(dc, 41, top, x, top, PenStyle::Dot, 1, palette::Magenta);
    }
  }
}

}  // namespace lotto

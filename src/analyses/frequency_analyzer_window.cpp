#include "analyses/frequency_analyzer_window.h"

#include "shell/button_layouts.h"
#include "shell/commands.h"
#include "shell/drawing.h"
#include "shell/palette.h"
#include "shell/shared_state.h"

namespace lotto {

namespace {
constexpr double kAxisPixels = 331.0;
}

FrequencyFigures ComputeFrequencyFigures(const DrawRows& rows, int timePeriod) {
  FrequencyFigures f;
  f.DrawCount = CountRows(rows, PeriodTable[timePeriod].firstRow, kNewestRow);
  f.axis = chart::ScaleCounts(f.DrawCount, kAxisPixels);
  return f;
}

const WindowDescriptor FrequencyAnalyzerWindow::kDescriptor{
    .title = "Frequency Analyzer",
    .mode = mode::FrequencyAnalyzer,
    .menu = "menu1",
    .buttons = buttons::kPeriodsAndExit,
    .resetsTimePeriod = true,  // always opens on the two-year period
    .helpCommand = cmd::FrequencyAnalyzerHelp,
};

FrequencyAnalyzerWindow::FrequencyAnalyzerWindow(platform::Window* parent)
    : AnalysisWindow(kDescriptor, parent) {}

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

  chart::Bars bars;
  for (int n = kFirstNumber; n <= kLastNumber; ++n) {
    bars[n].height = (f.DrawCount[n] - axis.lowest) * axis.scale;
    bars[n].guide = f.DrawCount[n] != axis.lowest;
  }
  chart::DrawBarsAndGuides(dc, bars, {.colour = palette::Purple, .guideLeft = 41});
}

}  // namespace lotto

#include "analyses/conjunction_analyzer_window.h"

#include "analyses/count_chart.h"
#include "figures/conjunction.h"
#include "resources/commands.h"
#include "resources/palette.h"
#include "shell/button_layouts.h"
#include "shell/drawing.h"
#include "shell/shared_state.h"
#include "shell/window_modes.h"

namespace lotto {

bool InConjunctionSelectionArea(platform::Point client) {
  return client.x >= 60 && client.x <= 605 && client.y >= 31 && client.y <= 392;
}

int NumberAtConjunctionColumn(int x) { return static_cast<int>((x - 60) / 13.0) + 1; }

const WindowDescriptor ConjunctionAnalyzerWindow::kDescriptor{
    .title = "Conjunction Analyzer",
    .mode = mode::ConjunctionAnalyzer,
    .menu = "menu3",
    .buttons = buttons::kPeriodsAndExit,
    .resetsTimePeriod = true,
    .helpCommand = cmd::ConjunctionAnalyzerHelp,
};

// Opens with no press remembered, on the current TestedNumber.
ConjunctionAnalyzerWindow::ConjunctionAnalyzerWindow(platform::Window* parent)
    : AnalysisWindow(kDescriptor, parent) {}

void ConjunctionAnalyzerWindow::leftButtonDown(platform::Point client) {
  rememberedPressX_ = client.x;
  if (InConjunctionSelectionArea(client)) {
    RepaintChartArea();
  } else {
    rememberedPressX_.reset();
  }
}

void ConjunctionAnalyzerWindow::paint(platform::DeviceContext& dc) {
  dc.setBkColor(palette::LightGrey);
  chart::DrawPanelAndNumberAxis(dc);
  if (rememberedPressX_) TestedNumber = NumberAtConjunctionColumn(*rememberedPressX_);
  const int tested = TestedNumber;
  const ConjunctionFigures& f = figures_.of([&] { return ComputeConjunctionFigures(RecentDraws, TimePeriod, tested); },
                                            RecentDraws, TimePeriod, TestedNumber);
  const chart::CountScale& axis = f.axis;

  chart::DrawNumberLabels(
      dc, [tested](int n) { return n == tested ? palette::Yellow : palette::DarkRed; });
  chart::DrawCountAxis(dc);
  dc.setTextColor(palette::DarkRed);
  WriteText(dc, 230, 5, chart::PeriodCaption(TimePeriod));

  dc.setTextColor(palette::Yellow);
  WriteText(dc, 480, 5, RightAligned(tested, 2));
  WriteText(dc, 558, 5, RightAligned(f.timesDrawn, 3));
  dc.setTextColor(palette::Purple);
  WriteText(dc, 420, 5, "Number:");
  WriteText(dc, 510, 5, "Drawn:");
  WriteText(dc, 590, 5, f.timesDrawn == 1 ? "Time" : "Times");

  // Marks only for labelled values; above row 15 there is no room for the label.
  for (int k = 1; k * axis.scale < 360; ++k) {
    const int value = axis.lowest + k;
    if (value % axis.labelStep == 0 && k * axis.scale < 340) {
      const int y = chart::kBaseline - k * axis.scale;
      WriteText(dc, 8, 347 - k * axis.scale, RightAligned(value, 3));
      DrawLine(dc, 36, y, 40, y, PenStyle::Solid, 1, palette::Purple);
    }
  }
  WriteText(dc, 8, 348, RightAligned(axis.lowest, 3));

  chart::Bars bars;
  for (int n = kFirstNumber; n <= kLastNumber; ++n) {
    bars[n].shown = n != tested;  // its column stays empty; its label is the yellow one
    bars[n].height = (f.DrawCount[n] - axis.lowest) * axis.scale;
    bars[n].guide = f.DrawCount[n] != axis.lowest;
  }
  chart::DrawBarsAndGuides(dc, bars, {.colour = palette::DarkBlue, .guideLeft = 44});
}

}  // namespace lotto

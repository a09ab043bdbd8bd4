#include "analyses/frequency_analyzer_window.h"

#include "analyses/count_chart.h"
#include "figures/frequency.h"
#include "resources/commands.h"
#include "resources/palette.h"
#include "shell/button_layouts.h"
#include "shell/drawing.h"
#include "shell/shared_state.h"
#include "shell/window_modes.h"

namespace lotto {

namespace {
constexpr int kMarksEnd = 335;  // marks stay below this height above the axis
}  // namespace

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
  const Figures& computed = figures_.of(
      [] {
        const FrequencyFigures f = ComputeFrequencyFigures(RecentDraws, TimePeriod);
        return Figures{f, chart::EvenMarks(f.axis, kMarksEnd)};
      },
      RecentDraws, TimePeriod);
  const FrequencyFigures& f = computed.figures;
  const chart::CountScale& axis = f.axis;

  dc.setBkColor(palette::LightGrey);
  chart::DrawPanelAndNumberAxis(dc);
  chart::DrawNumberLabels(dc, [](int) { return palette::Yellow; });
  chart::DrawCountAxis(dc);
  dc.setTextColor(palette::DarkRed);
  WriteText(dc, 450, 5, chart::PeriodCaption(TimePeriod));

  chart::DrawCountMarks(dc, computed.marks, axis.lowest,
                        {.colour = palette::DarkBlue, .left = 8, .width = 3, .lowestTop = 350});

  chart::Bars bars;
  for (int n = kFirstNumber; n <= kLastNumber; ++n) {
    bars[n].height = (f.DrawCount[n] - axis.lowest) * axis.scale;
    bars[n].guide = f.DrawCount[n] != axis.lowest;
  }
  chart::DrawBarsAndGuides(dc, bars, {.colour = palette::Purple, .guideLeft = 41});
}

}  // namespace lotto

#include "analyses/frequency_chart_window.h"

#include <array>

#include "analyses/count_chart.h"
#include "figures/frequency_chart.h"
#include "resources/commands.h"
#include "resources/palette.h"
#include "shell/drawing.h"
#include "shell/shared_state.h"
#include "shell/window_modes.h"

namespace lotto {

namespace {

constexpr std::array<platform::ButtonSpec, 1> kButtons = {{
    {cmd::ExitSecondLevel, "Exit", 383, 396, 250, 40},
}};

}  // namespace

const WindowDescriptor FrequencyChartWindow::kDescriptor{
    .title = "Frequency Chart",
    .mode = mode::FrequencyChart,
    .menu = "menu_1",
    .buttons = kButtons,
    .helpCommand = cmd::FrequencyChartWindowHelp,
};

FrequencyChartWindow::FrequencyChartWindow(platform::Window* parent)
    : AnalysisWindow(kDescriptor, parent) {}

void FrequencyChartWindow::paint(platform::DeviceContext& dc) {
  dc.setBkColor(palette::LightGrey);
  chart::DrawPanelAndNumberAxis(dc);
  chart::DrawNumberLabels(dc, [](int) { return palette::Yellow; });

  dc.setTextColor(palette::DarkBlue);
  WriteText(dc, 50, 5, "Number of Times Numbers Drawn");
  WriteText(dc, 5, 395, "From:");
  WriteText(dc, 22, 415, "To:");
  dc.setTextColor(palette::Blue);
  WriteText(dc, 51, 395, "Wednesday March 1, 1995");
  WriteText(dc, 51, 415, SelectedDateCaption);
  chart::DrawCountAxis(dc);

  const FrequencyChartFigures f =
      FrequencyChartFiguresOf(counts_.countsUpTo(DrawArchive, SelectedDraw, ArchiveRevision()));
  chart::DrawCountMarks(dc, FrequencyChartMarks(f), f.lowest,
                        {.colour = palette::Purple, .left = 3, .width = 4, .lowestTop = 355});

  chart::Bars bars;
  for (int n = kFirstNumber; n <= kLastNumber; ++n) {
    bars[n].height = static_cast<int>((f.DrawCount[n] - f.lowest) * f.scale);
    bars[n].guide = f.DrawCount[n] != f.lowest;
  }
  chart::DrawBarsAndGuides(dc, bars, {.colour = palette::Purple, .guideLeft = 41});
}

}  // namespace lotto

#include "analyses/frequency_chart_window.h"

#include <algorithm>
#include <array>

#include "shell/commands.h"
#include "shell/drawing.h"
#include "shell/palette.h"
#include "shell/shared_state.h"

namespace lotto {

namespace {

constexpr double kAxisPixels = 331.0;  // from the axis at 355 up to 24
constexpr double kSmallestScale = 0.1;
constexpr int kMarksEnd = 350;     // marks are counted while they stay below this height
constexpr int kDrawnMarksEnd = 335;  // and drawn only below this one

constexpr std::array<platform::ButtonSpec, 1> kButtons = {{
    {cmd::ExitSecondLevel, "Exit", 383, 396, 250, 40},
}};

}  // namespace

FrequencyChartFigures ComputeFrequencyChartFigures(const std::vector<DrawRecord>& archive,
                                                   int lastDraw) {
  FrequencyChartFigures f;
  const int end = std::min<int>(lastDraw, static_cast<int>(archive.size()) - 1);
  for (int d = 0; d <= end; ++d) CountDraw(f.DrawCount, archive[d]);

  f.highest = 1;
  f.lowest = 32000;
  for (int n = kFirstNumber; n <= kLastNumber; ++n) {
    if (f.DrawCount[n] > f.highest) f.highest = f.DrawCount[n];
    if (f.DrawCount[n] < f.lowest) f.lowest = f.DrawCount[n];
  }
  // All 42 counts equal leave no range to stretch: drawn as for a range of one, as the
  // other count charts do, so every bar is a stub on the axis and the one mark above
  // it is the next count.
  const int range = std::max(1, f.highest - f.lowest);
  f.scale = std::max(kSmallestScale, kAxisPixels / range);
  f.labelStep = static_cast<int>(16.0 / f.scale) + 1;
  return f;
}

std::vector<chart::AxisMark> FrequencyChartMarks(const FrequencyChartFigures& f) {
  std::vector<chart::AxisMark> marks;
  double sum = 0.0;
  int y = 0;  // the height of the previous mark
  int value = f.lowest;
  while (y + f.scale < kMarksEnd) {
    sum += f.scale;
    y = static_cast<int>(sum);
    ++value;
    if (y < kDrawnMarksEnd) marks.push_back({y, value, value % f.labelStep == 0});
  }
  return marks;
}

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

  const FrequencyChartFigures f = ComputeFrequencyChartFigures(DrawArchive, SelectedDraw);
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

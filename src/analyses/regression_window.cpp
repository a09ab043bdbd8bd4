#include "analyses/regression_window.h"

#include <array>
#include <string>
#include <string_view>

#include "figures/regression.h"
#include "resources/commands.h"
#include "resources/palette.h"
#include "shell/button_layouts.h"
#include "shell/drawing.h"
#include "shell/shared_state.h"
#include "shell/window_modes.h"

namespace lotto {

namespace {

struct PeriodLook {
  std::string_view name;
  platform::Color colour;
};
constexpr std::array<PeriodLook, 6> kPeriodLooks{{
    {"", palette::Black},
    {"Past 2 Years", palette::Blue},
    {"Past Year", palette::DarkGreen},
    {"Past 6 Months", palette::Grey},
    {"Past 3 Months", palette::Red},
    {"Past 6 Weeks", palette::Magenta},
}};

// Where the bars may stand: a bar at x = 3i + 6 for each row i, two pixels wide, from
// y 365 up to 95.
constexpr platform::Rect kBarBand{8, 95, 631, 366};

}  // namespace

const WindowDescriptor RegressionWindow::kDescriptor{
    .title = "Regression Analyzer",
    .mode = mode::RegressionAnalyzer,
    .menu = "menu2",
    .buttons = buttons::kNumbersAndExit,
    .resetsTimePeriod = true,
    .helpCommand = cmd::RegressionAnalyzerHelp,
};

RegressionWindow::RegressionWindow(platform::Window* parent) : AnalysisWindow(kDescriptor, parent) {}

void RegressionWindow::paint(platform::DeviceContext& dc) {
  const RegressionFigures& f =
      figures_.of([] { return ComputeRegressionFigures(RecentDraws, TestedNumber); }, RecentDraws, TestedNumber);

  // A tick under every row, a bar over each row holding the number: each drawn as one
  // comb.
  std::array<int, kNewestRow> ticks{}, bars{};
  std::size_t barCount = 0;
  for (int i = 1; i <= kNewestRow; ++i) {
    ticks[static_cast<std::size_t>(i - 1)] = 3 * i + 6;
    if (f.drawn[static_cast<std::size_t>(i)]) bars[barCount++] = 3 * i + 6;
  }
  const std::span<const int> barXs = std::span(bars).first(barCount);

  dc.setBkColor(palette::LightGrey);
  // The bars are drawn with the panel, over the band of it left unfilled, so that no
  // pixel there is filled twice; they are traced where they come in the chart's order.
  // Nothing drawn in between meets them.
  DrawFramedBox(dc, 1, 1, 637, 439, 3, palette::Red, kBarBand);
  {
    DeviceContext::TraceSuspension quiet(dc);
    DrawVerticalLinesOn(dc, kBarBand, barXs, 365, 95, PenStyle::Solid, 2, palette::Purple);
  }
  dc.setTextColor(palette::DarkRed);
  WriteText(dc, 230, 375, "Frequency and Regression Chart");
  dc.setTextColor(palette::DarkBlue);
  WriteText(dc, 10, 3, "Tested Time-Period");
  WriteText(dc, 7, 375, "<-Two Years Back");
  WriteText(dc, 569, 375, "Present->");
  WriteText(dc, 500, 3, "Tested Number:");
  DrawVerticalLines(dc, ticks, 368, 371, PenStyle::Solid, 2, palette::DarkBlue);
  dc.setTextColor(palette::Yellow);
  WriteText(dc, 610, 3, RightAligned(TestedNumber, 2));
  TraceVerticalLines(dc, barXs, 365, 95, PenStyle::Solid, 2, palette::Purple);

  static const std::string fairFrequency = FairFrequencyText();
  // Each row's texts have fixed character counts: a longer text is cut, so that a
  // frequency of 100 % loses its percent sign rather than running into the next text.
  for (int p = 1; p <= 5; ++p) {
    const RegressionPeriod& row = f.period[p];
    const PeriodLook& look = kPeriodLooks[p];
    const int y = 15 * p + 3;
    dc.setTextColor(look.colour);
    WriteText(dc, 10, y, look.name);
    dc.textOut(280, y, "Cor=", 4);
    dc.textOut(310, y, row.correlationText, 8);
    dc.textOut(370, y, row.percentText, 9);
    dc.textOut(130, y, "Reg.Factor=", 11);
    dc.textOut(205, y, row.factorText, 7);
    dc.textOut(470, y, "Freq=", 5);
    dc.textOut(510, y, row.frequencyText, 6);
    dc.textOut(570, y, fairFrequency, 8);
    DrawLine(dc, row.lineStart.x, row.lineStart.y, row.lineEnd.x, row.lineEnd.y,
             PenStyle::Solid, 3, look.colour);
  }
}

}  // namespace lotto

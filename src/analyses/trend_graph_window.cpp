#include "analyses/trend_graph_window.h"

#include <algorithm>

#include "history/dates.h"
#include "shell/button_layouts.h"
#include "shell/commands.h"
#include "shell/drawing.h"
#include "shell/palette.h"
#include "shell/shared_state.h"

namespace lotto {

namespace {

constexpr int kZeroLine = 220;
constexpr int kStartX = 7;
constexpr double kUpForADraw = -6.0;  // screen y grows downwards
constexpr double kDownForAMiss = 1.0;
constexpr int kGridStep = 18;
constexpr int kGridLines = 9;  // on each side of the zero line

void DrawGrid(platform::DeviceContext& dc) {
  DrawLine(dc, 10, kZeroLine, 610, kZeroLine, PenStyle::Solid, 1, palette::Blue);
  WriteText(dc, 624, 212, "0");
  for (int i = 1; i <= kGridLines; ++i) {
    const int below = kZeroLine + kGridStep * i;
    const int above = kZeroLine - kGridStep * i;
    DrawLine(dc, 8, below, 610, below, PenStyle::Dot, 1, palette::Yellow);
    DrawLine(dc, 8, above, 610, above, PenStyle::Dot, 1, palette::Yellow);
    const std::string digits = RightAligned(i, 2);
    WriteText(dc, 613, 212 - kGridStep * i, std::string("+").append(digits));
    WriteText(dc, 616, 212 + kGridStep * i, std::string("-").append(digits));
  }
}

}  // namespace

TrendFigures ComputeTrendFigures(const std::vector<DrawRecord>& archive, int startDraw,
                                 int testedNumber) {
  // The draws that can be shown are the archive's records, which grow with every
  // appended draw.
  const int records = static_cast<int>(archive.size());
  TrendFigures f;
  f.span = records - startDraw;
  f.lastDraw = f.span > kTrendDraws ? startDraw + kTrendDraws - 1 : records - 1;
  double level = kZeroLine;
  int x = kStartX;
  for (int d = std::max(startDraw, 0); d <= f.lastDraw; ++d) {
    const DrawRecord& draw = archive[d];
    const bool drawn = std::find(draw.begin(), draw.end(), testedNumber) != draw.end();
    level += drawn ? kUpForADraw : kDownForAMiss;
    f.line.push_back({++x, static_cast<int>(level)});
  }
  return f;
}

std::string TrendDrawCount(int span) {
  if (span > kTrendDraws) return std::to_string(kTrendDraws) + "  Draws";
  if (span == 1) return "1 Draw";
  return std::to_string(span) + "  Draws";
}

std::string TrendEndDate(int drawIndex) {
  const DrawDate date = DateOfDraw(static_cast<std::int16_t>(drawIndex));
  return date.weekday + " " + DateText(date).substr(date.weekday.size());
}

const WindowDescriptor TrendGraphWindow::kDescriptor{
    .title = "Trend Graph",
    .mode = mode::TrendGraph,
    .menu = "menu_2",
    .buttons = buttons::kNumbersDnAndBack,
    .helpCommand = cmd::TrendGraphWindowHelp,
};

TrendGraphWindow::TrendGraphWindow(platform::Window* parent) : AnalysisWindow(kDescriptor, parent) {}

void TrendGraphWindow::paint(platform::DeviceContext& dc) {
  const TrendFigures f = ComputeTrendFigures(DrawArchive, SelectedDraw, TestedNumber);

  dc.setBkColor(palette::LightGrey);
  DrawFramedBox(dc, 1, 1, 637, 439, 3, palette::Red);
  dc.setTextColor(palette::DarkBlue);
  WriteText(dc, 500, 5, "Tested Number:");
  WriteText(dc, 94, 5, "From:");
  WriteText(dc, 111, 20, "To:");

  dc.setTextColor(palette::Purple);
  WriteText(dc, 10, 5, TrendDrawCount(f.span));
  WriteText(dc, 140, 5, SelectedDateText);
  WriteText(dc, 140, 20, TrendEndDate(f.lastDraw));

  dc.setTextColor(palette::Blue);
  WriteText(dc, 610, 5, RightAligned(TestedNumber, 2));
  DrawGrid(dc);

  // The trend line, with a pen of its own outside the drawing operations.
  dc.moveTo(kStartX, kZeroLine);
  const platform::Pen previous = dc.selectPen({PenStyle::Solid, 4, palette::Red});
  for (const platform::Point& p : f.line) dc.lineTo(p.x, p.y);
  dc.selectPen(previous);
}

}  // namespace lotto

#include "analyses/trend_graph_window.h"

#include <span>
#include <string>

#include "figures/trend.h"
#include "resources/commands.h"
#include "resources/palette.h"
#include "shell/button_layouts.h"
#include "shell/drawing.h"
#include "shell/shared_state.h"
#include "shell/window_modes.h"

namespace lotto {

namespace {

constexpr int kGridStep = 18;
constexpr int kGridLines = 9;  // on each side of the zero line

void DrawGrid(platform::DeviceContext& dc) {
  DrawLine(dc, 10, kTrendZeroLine, 610, kTrendZeroLine, PenStyle::Solid, 1, palette::Blue);
  WriteText(dc, 624, 212, "0");
  for (int i = 1; i <= kGridLines; ++i) {
    const int below = kTrendZeroLine + kGridStep * i;
    const int above = kTrendZeroLine - kGridStep * i;
    DrawLine(dc, 8, below, 610, below, PenStyle::Dot, 1, palette::Yellow);
    DrawLine(dc, 8, above, 610, above, PenStyle::Dot, 1, palette::Yellow);
    const std::string digits = RightAligned(i, 2);
    WriteText(dc, 613, 212 - kGridStep * i, std::string("+").append(digits));
    WriteText(dc, 616, 212 + kGridStep * i, std::string("-").append(digits));
  }
}

}  // namespace

const WindowDescriptor TrendGraphWindow::kDescriptor{
    .title = "Trend Graph",
    .mode = mode::TrendGraph,
    .menu = "menu_2",
    .buttons = buttons::kNumbersDnAndBack,
    .helpCommand = cmd::TrendGraphWindowHelp,
};

TrendGraphWindow::TrendGraphWindow(platform::Window* parent) : AnalysisWindow(kDescriptor, parent) {}

void TrendGraphWindow::paint(platform::DeviceContext& dc) {
  // The draws that can be shown grow with every appended draw; a short store's empty
  // records are none.
  const auto draws = std::span<const DrawRecord>(DrawArchive).first(static_cast<std::size_t>(DrawsInArchive()));
  const TrendFigures f = ComputeTrendFigures(draws, SelectedDraw, TestedNumber);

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
  dc.moveTo(kTrendStartX, kTrendZeroLine);
  const platform::Pen previous = dc.selectPen({PenStyle::Solid, 4, palette::Red});
  dc.polylineTo(f.line);
  dc.selectPen(previous);
}

}  // namespace lotto

#include "analyses/patterns_window.h"

#include <array>
#include <span>

#include "history/draw_history.h"
#include "platform/window_system.h"
#include "resources/commands.h"
#include "resources/palette.h"
#include "shell/button_layouts.h"
#include "shell/drawing.h"
#include "shell/shared_state.h"
#include "shell/window_modes.h"

namespace lotto {

namespace patterns {

namespace {
constexpr int kFirstBandRow = 24;   // the top of number 1's band
constexpr int kLastBandRow = 359;   // the bottom of number 42's band
}  // namespace

std::optional<int> NumberAtRow(int y) {
  if (y < kFirstBandRow || y > kLastBandRow) return std::nullopt;
  return (y - kFirstBandRow) / 8 + 1;
}

std::string IndicatedNumberText(int number) {
  // The trailing blank (and the leading one of a single digit) covers the digits of
  // the number shown before.
  const std::string digits = std::to_string(number);
  return digits.size() == 1 ? " " + digits + " " : digits + " ";
}

}  // namespace patterns

namespace {

constexpr int kMarkHeight = 6;

platform::Color MarkColour(int number, int tested) { return number == tested ? palette::Yellow : palette::Purple; }

// Calls visit(x, n) for every mark: the column of RecentDraws row r and each number
// n of the row, row by row. A row of a store with fewer than 208 draws holds no
// numbers: no marks.
template <class Visit>
void ForEachMark(Visit visit) {
  for (int r = 1; r <= kNewestRow; ++r) {
    for (int k = 1; k <= kNumbersPerDraw; ++k) {
      const int n = RecentDraws[r][k];
      if (n >= kFirstNumber && n <= kLastNumber) visit(patterns::Column(r), n);
    }
  }
}

// The marks' columns grouped by number (a counting sort), each number's in row order.
class MarksByNumber {
 public:
  MarksByNumber() {
    ForEachMark([&](int, int n) { ++start_[static_cast<std::size_t>(n) + 1]; });
    for (std::size_t n = 1; n < start_.size(); ++n) start_[n] += start_[n - 1];
    std::array<int, kLastNumber + 2> next = start_;
    ForEachMark([&](int x, int n) { columns_[static_cast<std::size_t>(next[static_cast<std::size_t>(n)]++)] = x; });
  }
  std::span<const int> of(int n) const {
    const auto from = static_cast<std::size_t>(start_[static_cast<std::size_t>(n)]);
    const auto to = static_cast<std::size_t>(start_[static_cast<std::size_t>(n) + 1]);
    return std::span(columns_).subspan(from, to - from);
  }

 private:
  std::array<int, kLastNumber + 2> start_{};  // number n's columns from start_[n] to start_[n + 1]
  std::array<int, kNewestRow * kNumbersPerDraw> columns_;
};

}  // namespace

const WindowDescriptor PatternsWindow::kDescriptor{
    .title = "Patterns",
    .mode = mode::Patterns,
    .menu = "menu6",
    .buttons = buttons::kExitOnly,
    .resetsTimePeriod = true,
    .helpCommand = cmd::PatternsHelp,
};

// Opens with no press waiting, on the current TestedNumber.
PatternsWindow::PatternsWindow(platform::Window* parent) : AnalysisWindow(kDescriptor, parent) {}

void PatternsWindow::leftButtonDown(platform::Point client) {
  // Only the row counts; a press in the margins beside the columns tests its number too.
  if (!patterns::NumberAtRow(client.y)) return;
  waitingPressY_ = client.y;
  system().sendCommand(cmd::RedrawPatterns);
}

void PatternsWindow::selectionChanged(SelectionChange change) {
  if (change == SelectionChange::NumberButton) {
    system().sendCommand(cmd::RedrawPatterns);
  } else {
    RepaintChartArea();
  }
}

bool PatternsWindow::ownCommand(int id) {
  if (id != cmd::RedrawPatterns) return false;
  RedrawMatrix();
  return true;
}

void PatternsWindow::paint(platform::DeviceContext& dc) {
  dc.setBkColor(palette::LightGrey);
  DrawOutline(dc, 1, 1, 636, 438, 3, palette::Violet);
  std::array<int, kNewestRow> ticks{};  // one under each row's column, drawn as one comb
  for (int r = 1; r <= kNewestRow; ++r) ticks[static_cast<std::size_t>(r - 1)] = patterns::Column(r);
  DrawVerticalLines(dc, ticks, 363, 369, PenStyle::Solid, 1, palette::DarkRed);
  dc.setTextColor(palette::DarkBlue);
  WriteText(dc, 7, 373, "<-Two Years Back");
  WriteText(dc, 569, 373, "Present->");
  dc.setTextColor(palette::Blue);
  WriteText(dc, 270, 373, "Two Year Draws");
  dc.setTextColor(palette::DarkRed);
  WriteText(dc, 480, 5, "Indicated Number:");
  RedrawMatrix();
}

void PatternsWindow::RedrawMatrix() {
  platform::DeviceContext dc = getDC();
  dc.setBkColor(palette::LightGrey);
  if (waitingPressY_) {
    TestedNumber = static_cast<std::int16_t>(*patterns::NumberAtRow(*waitingPressY_));
    waitingPressY_.reset();  // a press is applied once
  }
  const int tested = TestedNumber;
  dc.setTextColor(palette::Yellow);
  dc.textOut(604, 5, patterns::IndicatedNumberText(tested), 3);

  // Each mark is a framed box one pixel wide, traced as one in row order, but a
  // number's marks are drawn together as a comb of one-pixel lines over its six rows
  // (the same pixels): 1,248 boxes drawn one by one cost far more in calls than in
  // pixels. No two marks meet, so the order they are drawn in does not show.
  if (dc.tracing()) {
    ForEachMark([&](int x, int n) {
      const int top = patterns::MarkTop(n);
      TraceFramedBox(dc, x, top, x + 1, top + kMarkHeight, 1, MarkColour(n, tested));
    });
  }
  const MarksByNumber marks;
  platform::DeviceContext::TraceSuspension quiet(dc);
  for (int n = kFirstNumber; n <= kLastNumber; ++n) {
    const int top = patterns::MarkTop(n);
    DrawVerticalLines(dc, marks.of(n), top, top + kMarkHeight, PenStyle::Solid, 1, MarkColour(n, tested));
  }
}

}  // namespace lotto

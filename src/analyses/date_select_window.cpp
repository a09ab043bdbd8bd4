#include "analyses/date_select_window.h"

#include <array>
#include <cstdint>
#include <stdexcept>

#include "history/dates.h"
#include "history/draw_history.h"
#include "resources/commands.h"
#include "resources/palette.h"
#include "shell/button_layouts.h"
#include "shell/drawing.h"
#include "shell/shared_state.h"
#include "shell/window_modes.h"

namespace lotto {

namespace {

// The Frequency Chart and the Trend Graph choose among the archive's draws, which
// grow with every appended draw, so a saved draw can be charted too. A store without
// a draw has no date to choose: the window is refused with the reason.
void RefuseAnEmptyArchive() {
  if (DrawsInArchive() == 0)
    throw std::runtime_error("no draw is stored yet; enter the first one through Enter New or Change Old Data.");
}
void StartAtNewestArchiveDraw() {
  RefuseAnEmptyArchive();
  SelectedDraw = static_cast<std::int16_t>(DrawsInArchive() - 1);
}
void StartAtFirstDraw() {
  RefuseAnEmptyArchive();
  SelectedDraw = 0;
}
// On an empty store there is no entered draw: the row of the draw to enter next.
void StartAtNewestEnteredDraw() {
  EntryRow = TotalDraws > 0 ? kNewestRow : kNewRow;
  EntryTotal = TotalDraws;
  SelectedDraw = static_cast<std::int16_t>(TotalDraws > 0 ? TotalDraws - 1 : 0);
}

// The calendar: seven columns of 40 pixels from x = 20, the heading band from y = 14,
// the weekday band from y = 50, six week bands of 36 pixels from y = 86.
constexpr int kWeeks = 6;
constexpr int kDays = 7;
// Every pixel the cells' frames can set, from the first cell's to the last one's.
constexpr platform::Rect kCellFramesBox = OutlinePixels(40 * 1 - 15, 36 * 1 + 55, 40 * kDays + 14, 36 * kWeeks + 80, 3);

void DrawCalendarGrid(platform::DeviceContext& dc) {
  for (int i = -1; i <= 7; ++i) {
    if (i >= 0) {
      const int x = 40 * i + 20;
      const bool outer = i == 0 || i == 7;
      DrawLine(dc, x, outer ? 14 : 50, x, outer ? 301 : 300, PenStyle::Solid, 2, palette::Blue);
    }
    if (i >= 1 && i <= 6) {
      DrawOutline(dc, 48 * i + 288, 158, 48 * i + 323, 194, 3, palette::Magenta);  // number box
    }
    const int y = 36 * i + 50;
    DrawLine(dc, 21, y, 300, y, PenStyle::Solid, 2, palette::Blue);
  }
}

// A selection's instruction line.
struct DateInstruction {
  int x;
  const char* text;
};
// The instruction of the selection of `selectionMode` (5, 7 or 8).
DateInstruction InstructionOf(int selectionMode) {
  switch (selectionMode) {
    case mode::EnterDataSelectDate: return {350, "Please use Calendar to Select the Date"};
    case mode::TrendGraphSelectDate: return {324, "Select Start-Date for the Graph using Calendar"};
    default: return {330, "Select End-Date for the Chart using Calendar"};
  }
}

// The six numbers the header shows: RecentDraws row EntryRow in the Enter Data
// selection, the archive record SelectedDraw in the other two.
std::array<int, 6> HeaderNumbers(int selectionMode) {
  std::array<int, 6> numbers{};
  if (selectionMode == mode::EnterDataSelectDate) {
    for (int k = 1; k <= kNumbersPerDraw; ++k) numbers[k - 1] = RecentDraws[EntryRow][k];
  } else {
    const DrawRecord& record = DrawArchive[SelectedDraw];
    for (int k = 0; k < kNumbersPerDraw; ++k) numbers[k] = record[k];
  }
  return numbers;
}

}  // namespace

const WindowDescriptor DateSelectWindow::kFrequencyChartSelectDate{
    .title = "Frequency Chart - Select Date",
    .mode = mode::FrequencyChartSelectDate,
    .menu = "menu5",
    .buttons = buttons::kChartDateSelection,
    .startSelection = StartAtNewestArchiveDraw,
    .helpCommand = cmd::FrequencyChartSelectDateHelp,
};
const WindowDescriptor DateSelectWindow::kEnterDataSelectDate{
    .title = "Enter New or Change Old Data - Select Date",
    .mode = mode::EnterDataSelectDate,
    .menu = "menu7",
    .buttons = buttons::kEntryDateSelection,
    .startSelection = StartAtNewestEnteredDraw,
    .helpCommand = cmd::EnterDataSelectDateHelp,
};
const WindowDescriptor DateSelectWindow::kTrendGraphSelectDate{
    .title = "Archives - Trend Graph Select Date",
    .mode = mode::TrendGraphSelectDate,
    .menu = "menu8",
    .buttons = buttons::kGraphDateSelection,
    .startSelection = StartAtFirstDraw,
    .helpCommand = cmd::TrendGraphSelectDateHelp,
};

DateSelectWindow::DateSelectWindow(const WindowDescriptor& descriptor, platform::Window* parent)
    : AnalysisWindow(descriptor, parent) {}

void DateSelectWindow::paint(platform::DeviceContext& dc) {
  dc.setBkColor(palette::LightGrey);
  DrawOutline(dc, 1, 1, 636, 438, 3, palette::Red);
  DrawOutline(dc, 5, 5, 313, 434, 3, palette::Magenta);
  DrawOutline(dc, 313, 5, 632, 434, 3, palette::Magenta);

  dc.setTextColor(palette::DarkBlue);
  WriteText(dc, 340, 60, "Talmoria 'Lotto 6/42' Numbers Drawn on:");
  // The selection's own instruction, also while its second-level window is open over
  // it (WindowMode 11..13 then names that window, not this one).
  const DateInstruction instruction = InstructionOf(descriptor().mode);
  WriteText(dc, instruction.x, 276, instruction.text);

  DrawCalendarGrid(dc);
  dc.setTextColor(palette::Yellow);
  for (int i = 0; i < kDays; ++i) WriteText(dc, 40 * i + 27, 60, std::string(DayNames[i], 3));

  // Nothing above draws on the cells, so where this paint's erase put the light grey
  // under them the grey frames (41 of the 42) are on the screen already.
  RedrawDateHeader(dc.erasedWith(palette::LightGrey, kCellFramesBox) ? GreyFrames::AlreadyShown : GreyFrames::Draw);
}

bool DateSelectWindow::ownCommand(int id) {
  if (id != cmd::RedrawDateHeader) return false;
  RedrawDateHeader();
  return true;
}

void DateSelectWindow::RedrawDateHeader(GreyFrames greyFrames) {
  platform::DeviceContext dc = getDC();
  dc.setBkColor(palette::LightGrey);
  const DrawDate date = DateOfDraw(SelectedDraw);

  dc.setTextColor(palette::Yellow);
  WriteText(dc, 320, 96, CentredDateLine(date));
  SelectedDateText = DateText(date);
  SelectedDateCaption = DateCaption(date, SelectedDraw + 1);

  dc.setTextColor(palette::Black);
  WriteText(dc, 82, 24, MonthHeading(date.month, date.year));
  // Every cell gets a frame: grey ones wipe out the red frame of a day chosen before.
  for (int r = 1; r <= kWeeks; ++r) {
    for (int c = 1; c <= kDays; ++c) {
      const int day = CalendarCellDay(r, c, date.month, date.year);
      const bool chosen = day == date.day;
      const platform::Color frame = chosen ? palette::Red : palette::LightGrey;
      if (chosen || greyFrames == GreyFrames::Draw)
        DrawOutline(dc, 40 * c - 15, 36 * r + 55, 40 * c + 14, 36 * r + 80, 3, frame);
      else
        TraceOutline(dc, 40 * c - 15, 36 * r + 55, 40 * c + 14, 36 * r + 80, 3, frame);
      WriteText(dc, 40 * c - 12, 36 * r + 60, CalendarCellText(day));
    }
  }

  dc.setTextColor(palette::Blue);
  const std::array<int, 6> numbers = HeaderNumbers(descriptor().mode);
  for (int k = 1; k <= kNumbersPerDraw; ++k) {
    WriteText(dc, 48 * k + 294, 168, SpacedNumber(numbers[k - 1]));
  }
}

}  // namespace lotto

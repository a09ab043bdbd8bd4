#include "analyses/enter_data_window.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <sstream>
#include <string>

#include "history/draw_history.h"
#include "platform/window_system.h"
#include "resources/commands.h"
#include "resources/palette.h"
#include "shell/drawing.h"
#include "shell/shared_state.h"
#include "shell/window_modes.h"

namespace lotto {

namespace {

constexpr std::array<platform::ButtonSpec, 2> kButtons = {{
    {cmd::SaveNewData, "Save New Data and Exit", 353, 140, 279, 80},
    {cmd::ExitSecondLevel, "Exit without Saving", 353, 356, 279, 80},
}};

// The grid: six columns of seven consecutive numbers, 41 pixels apart across and 39
// down.
constexpr int kGridColumns = 6;
constexpr int kGridRows = 7;
int GridColumn(int number) { return (number - 1) / kGridRows; }
int GridRow(int number) { return (number - 1) % kGridRows; }

constexpr int kSelectionFrameWidth = 4;

// The box of the instructions, and the six places' boxes, 48 pixels apart.
constexpr platform::Rect kInstructionsBox{355, 244, 630, 332};
platform::Rect PlaceBox(int k) { return {48 * k - 4, 67, 48 * k + 34, 103}; }
constexpr const char* kValid = "    Data is VALID and CAN be Saved   ";
constexpr const char* kInvalid = "Data is INVALID and CAN'T be Saved";

// Lines of at most `width` characters, broken at single spaces (a longer word, a path
// for one, keeps a line of its own). Other spaces stay as they are, so dates keep
// their two spaces before a one-digit day.
std::string WrapLines(const std::string& text, std::size_t width) {
  std::istringstream words(text);
  std::string wrapped, line, word;
  bool first = true;
  while (std::getline(words, word, ' ')) {
    if (!first && !line.empty() && line.size() + 1 + word.size() > width) {
      wrapped += line + "\n";
      line = word;
    } else {
      line += (first ? "" : " ") + word;
    }
    first = false;
  }
  return wrapped + line;
}

// Whether a press at this client point is a click in the grid (the bounds themselves
// are outside).
bool InEntryGrid(platform::Point p) { return p.x > 62 && p.x < 303 && p.y > 142 && p.y < 411; }

// The number whose grid cell holds the point, or 0 beyond the grid's columns and rows.
int NumberAtEntryPoint(platform::Point p) {
  const int column = static_cast<int>((p.x - 58) / 41.0);
  const int row = static_cast<int>((p.y - 140) / 39.0);
  if (column < 0 || column >= kGridColumns || row < 0 || row >= kGridRows) return 0;
  return kGridRows * column + row + 1;
}

// Each number's cell frame and selection frame, in client coordinates.
platform::Rect EntryCellFrame(int n) {
  const int c = GridColumn(n), r = GridRow(n);
  return {41 * c + 61, 39 * r + 141, 41 * c + 98, 39 * r + 176};
}

platform::Rect EntrySelectionFrame(int n) {
  const int c = GridColumn(n), r = GridRow(n);
  return {41 * c + 67, 39 * r + 146, 41 * c + 93, 39 * r + 172};
}

// What one click did to the places.
struct EntryToggle {
  int deselected = 0;  // the number taken out of its place, or 0
};
// Takes `number` out of its place if it is in one, else puts it into the first empty
// place (a seventh number is ignored); then sorts the places, so that empty places
// come first and no number is in two places.
EntryToggle ToggleEntry(DrawRecord& places, int number) {
  EntryToggle toggle;
  const auto held = std::find(places.begin(), places.end(), number);
  if (held != places.end()) {
    *held = 0;
    toggle.deselected = number;
  } else {
    const auto empty = std::find(places.begin(), places.end(), 0);
    if (empty != places.end()) *empty = static_cast<std::uint8_t>(number);
  }
  std::sort(places.begin(), places.end());
  return toggle;
}

bool EntryComplete(const DrawRecord& places) {
  return std::find(places.begin(), places.end(), 0) == places.end();
}

// The message of a save of the draw of `dateText` that failed for `reason`.
std::string SaveFailureText(const std::string& dateText, const std::string& reason) {
  return "The numbers for " + dateText + " were not saved.\n\n" + WrapLines(reason, 60) +
         "\n\nNothing was changed. The entry stays open: try again, or leave it\n"
         "with \"Exit without Saving\".";
}

}  // namespace

const WindowDescriptor EnterDataWindow::kDescriptor{
    .title = "Enter New Data",
    .mode = mode::EnterData,
    .menu = "menu_3",
    .buttons = kButtons,
    .helpCommand = cmd::EnterDataWindowHelp,
};

// The places start as the chosen draw's numbers in their stored order (six zeros for
// the draw after the newest); the first click sorts them.
EnterDataWindow::EnterDataWindow(platform::Window* parent) : AnalysisWindow(kDescriptor, parent) {
  for (int k = 1; k <= kNumbersPerDraw; ++k) EntryNumbers[k - 1] = RecentDraws[EntryRow][k];
}

void EnterDataWindow::paint(platform::DeviceContext& dc) {
  dc.setBkColor(palette::LightGrey);
  DrawOutline(dc, 1, 1, 636, 438, 3, palette::Red);
  dc.setTextColor(palette::DarkBlue);
  // The boxes are light grey inside: where this paint's erase has just put the grey
  // there (nothing before them draws inside), only their frames are drawn.
  auto drawBox = [&dc](const platform::Rect& box, int width) {
    if (dc.erasedWith(palette::LightGrey, OutlinePixels(box.left, box.top, box.right - 1, box.bottom - 1, width)))
      DrawFramedBoxOverGrey(dc, box.left, box.top, box.right, box.bottom, width, palette::Red);
    else
      DrawFramedBox(dc, box.left, box.top, box.right, box.bottom, width, palette::Red);
  };
  drawBox(kInstructionsBox, 5);
  WriteText(dc, 373, 260, "Use  Left Mouse Button  to  Select  or");
  WriteText(dc, 373, 280, "Deselect  Numbers.    Unwanted  Old");
  WriteText(dc, 373, 300, "Numbers Should be First Deselected.");
  WriteText(dc, 41, 7, "Enter New Data for:");
  dc.setTextColor(palette::Yellow);
  WriteText(dc, 80, 33, SelectedDateText);

  for (int k = 1; k <= kNumbersPerDraw; ++k) drawBox(PlaceBox(k), 3);
  dc.setTextColor(palette::DarkBlue);
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridColumns; ++c) {
      const int n = kGridRows * c + r + 1;
      const platform::Rect cell = EntryCellFrame(n);
      DrawOutline(dc, cell.left, cell.top, cell.right, cell.bottom, 3, palette::DarkBlue);
      WriteText(dc, 41 * c + 72, 39 * r + 151, TwoDigitText(n));
    }
  }
  ToggleEntryNumber();
}

void EnterDataWindow::destroyed() { EntryNumbers.fill(0); }

void EnterDataWindow::leftButtonDown(platform::Point client) {
  if (!InEntryGrid(client)) return;
  click_ = client;
  system().sendCommand(cmd::ToggleEntryNumber);
}

bool EnterDataWindow::ownCommand(int id) {
  switch (id) {
    case cmd::SaveNewData:
      // Only a complete entry can be saved; otherwise the button does nothing.
      if (EntryComplete(EntryNumbers)) system().sendCommand(cmd::SaveEntry);
      return true;
    case cmd::ToggleEntryNumber:
      ToggleEntryNumber();
      return true;
    case cmd::SaveEntry:
      SaveAndLeave();
      return true;
    default:
      return false;
  }
}

void EnterDataWindow::ToggleEntryNumber() {
  platform::DeviceContext dc = getDC();
  dc.setBkColor(palette::LightGrey);
  if (click_) {
    const int number = NumberAtEntryPoint(*click_);
    click_.reset();
    if (number != 0) {
      const EntryToggle toggle = ToggleEntry(EntryNumbers, number);
      if (toggle.deselected != 0) {
        const platform::Rect frame = EntrySelectionFrame(toggle.deselected);
        DrawOutline(dc, frame.left, frame.top, frame.right, frame.bottom, kSelectionFrameWidth,
                    palette::LightGrey);
      }
    }
  }

  dc.setTextColor(palette::Blue);
  for (int k = 1; k <= kNumbersPerDraw; ++k) {
    WriteText(dc, 48 * k + 3, 77, SpacedNumber(EntryNumbers[k - 1]));
  }
  for (const std::uint8_t n : EntryNumbers) {
    if (n == 0) continue;
    const platform::Rect frame = EntrySelectionFrame(n);
    DrawOutline(dc, frame.left, frame.top, frame.right, frame.bottom, kSelectionFrameWidth,
                palette::Red);
  }
  if (EntryComplete(EntryNumbers)) {
    dc.setTextColor(palette::Blue);
    WriteText(dc, 62, 114, kValid);
  } else {
    dc.setTextColor(palette::Red);
    WriteText(dc, 65, 114, kInvalid);
  }
}

void EnterDataWindow::SaveAndLeave() {
  // The store file is written first; memory changes only when that succeeded.
  if (const auto failure = SaveDraw(EntryRow, EntryNumbers)) {
    system().messageBox(this, "Draw Not Saved", SaveFailureText(SelectedDateText, *failure));
    return;  // the entry stays as it is, for another try or "Exit without Saving"
  }
  if (EntryRow == kNewRow) {
    // The new draw is now the newest entered one, row 208. The selection follows it:
    // left as it was, its row 209 would show the new draw's date over an empty row.
    // So EntryTotal takes the new TotalDraws and the saved draw stays chosen, keeping
    // SelectedDraw = EntryTotal - 209 + EntryRow.
    EntryTotal = TotalDraws;
    EntryRow = kNewestRow;
    SelectedDraw = static_cast<std::int16_t>(TotalDraws - 1);
  }
  command(cmd::ExitSecondLevel);  // back to the date selection as "Exit without Saving"
}

}  // namespace lotto

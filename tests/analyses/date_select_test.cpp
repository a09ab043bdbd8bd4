// The three date selections as the user drives them through the replay tool: the
// steps through the draws at their bounds, the calendar and its framed day, and the
// selection under its second-level window.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "history/dates.h"
#include "paint_trace.h"
#include "platform/framebuffer.h"
#include "resources/commands.h"
#include "selection_scripts.h"
#include "shell/shared_state.h"
#include "support/app_fixture.h"
#include "support/replay_harness.h"
#include "support/store_images.h"

namespace lotto::testing {
namespace {

struct Selection {
  int mainButton;
  const char* title;
};
constexpr Selection kChartSelection{1004, "Frequency Chart - Select Date"};
constexpr Selection kEntrySelection{1006, "Enter New or Change Old Data - Select Date"};
constexpr Selection kGraphSelection{1007, "Archives - Trend Graph Select Date"};

std::string DateLineEvent(int draw) {
  return TextEvent(320, 96, "#FFFF00", CentredDateLine(DateOfDraw(static_cast<std::int16_t>(draw))));
}

// The calendar cell of week row r, column c, as RedrawDateHeader frames it.
std::string CellFrame(int r, int c, const char* colour) {
  return "outline " + std::to_string(40 * c - 15) + " " + std::to_string(36 * r + 55) + " " +
         std::to_string(40 * c + 14) + " " + std::to_string(36 * r + 80) + " 3 " + colour;
}

std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& part) {
  std::vector<std::string> out;
  for (const std::string& l : lines) {
    if (l.find(part) != std::string::npos) out.push_back(l);
  }
  return out;
}

// A number right-aligned in two characters with a space either side.
std::string Spaced(int n) {
  char text[8];
  std::snprintf(text, sizeof text, " %2d ", n);
  return text;
}

struct Step {
  std::string to;      // actions reaching the starting point
  std::string action;  // the step under test
  int selected;        // SelectedDraw after it
  int entryRow = -1;   // EntryRow after it, in the Enter Data selection
};

// Each step starts from its own starting point and is followed by a state line; the
// header is redrawn once after every step, changed or not, with the chosen draw's date.
void RunSteps(const Selection& selection, const std::vector<Step>& steps,
              const ReplayOptions& options = {}) {
  std::string script = "button " + std::to_string(selection.mainButton) + "\n";
  for (const Step& s : steps) script += s.to + "state\n" + s.action + "\nstate\n";
  const ReplayRun run = RunReplay(script, options);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto states = run.states();
  const auto pieces = BetweenStates(run);
  ASSERT_EQ(states.size(), 2 * steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE(s.to + s.action);
    const StateLine& after = states[2 * i + 1];
    EXPECT_EQ(after.number("selected"), s.selected);
    if (s.entryRow >= 0) {
      EXPECT_EQ(after.number("entryrow"), s.entryRow);
      EXPECT_EQ(after.number("selected"), after.number("entrytotal") - 209 + s.entryRow);
    }
    const auto& drawn = pieces[2 * i + 1];
    EXPECT_EQ(CountStarting(drawn, "begin dc \"" + std::string(selection.title) + "\""), 1);
    EXPECT_EQ(CountStarting(drawn, "begin paint"), 0);
    EXPECT_TRUE(Contains(drawn, DateLineEvent(s.selected))) << s.selected;
  }
}

// The Frequency Chart and Trend Graph selections share their rules.
std::vector<Step> ArchiveSteps() {
  return {
      {ArchiveStepsTo(0), "button 1021", 0},     {ArchiveStepsTo(208), "button 1022", 208},
      {ArchiveStepsTo(1), "button 1021", 0},     {ArchiveStepsTo(207), "button 1022", 208},
      {ArchiveStepsTo(192), "button 1024", 200}, {ArchiveStepsTo(200), "button 1024", 208},
      {ArchiveStepsTo(201), "button 1024", 208}, {ArchiveStepsTo(8), "button 1023", 0},
      {ArchiveStepsTo(7), "button 1023", 0},     {ArchiveStepsTo(9), "button 1023", 1},
      {ArchiveStepsTo(150), "button 1025", 0},   {ArchiveStepsTo(3), "button 1026", 208},
      {ArchiveStepsTo(0), "menu 403", 208},      {ArchiveStepsTo(150), "menu 404", 208},
      {ArchiveStepsTo(108), "menu 401", 208},    {ArchiveStepsTo(107), "menu 401", 207},
      {ArchiveStepsTo(101), "menu 301", 1},      {ArchiveStepsTo(100), "menu 301", 0},
      {ArchiveStepsTo(99), "menu 301", 0},       {ArchiveStepsTo(208), "menu 304", 0},
      {ArchiveStepsTo(205), "menu 302", 5},
  };
}

TEST(DateSelectionSteps, FrequencyChartSelectionClampsToTheArchive) {
  RunSteps(kChartSelection, ArchiveSteps());
}

TEST(DateSelectionSteps, TrendGraphSelectionClampsToTheArchive) {
  RunSteps(kGraphSelection, ArchiveSteps());
}

// Rows 1..209 of the entered draws and the empty one after them, bounded by
// EntryTotal; with the built-in draws the draw index equals the row.
std::vector<Step> EntrySteps(int total) {
  const int base = total - 209;
  return {
      {EntryStepsTo(1), "button 1021", base + 1, 1},
      {EntryStepsTo(209), "button 1022", base + 209, 209},
      {EntryStepsTo(208), "button 1022", base + 209, 209},
      {EntryStepsTo(8), "button 1023", base + 1, 1},
      {EntryStepsTo(9), "button 1023", base + 1, 1},
      {EntryStepsTo(10), "button 1023", base + 2, 2},
      {EntryStepsTo(201), "button 1024", base + 209, 209},
      {EntryStepsTo(202), "button 1024", base + 209, 209},
      {EntryStepsTo(200), "button 1024", base + 208, 208},
      {EntryStepsTo(209), "button 1026", base + 208, 208},
      {EntryStepsTo(1), "button 1026", base + 208, 208},
  };
}

TEST(DateSelectionSteps, EnterDataSelectionStepsThroughTheEnteredRows) {
  RunSteps(kEntrySelection, EntrySteps(209));
}

TEST(DateSelectionSteps, EnterDataSelectionBoundsFollowTheEntryTotal) {
  // A store with 300 draws: the rows now name draws 92..300.
  const std::string store = MakeTempDir() + "/draws.img";
  WriteBytes(store, StoreImageOf(DrawsUpTo(300)));
  ReplayOptions options;
  options.store = store;
  RunSteps(kEntrySelection, EntrySteps(300), options);
}

TEST(DateSelectionHeader, RowAfterTheNewestShowsTheNextDateWithoutNumbers) {
  const ReplayRun run = RunReplay("button 1006\nbutton 1024\nstate\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto headers = run.blocks(kEntrySelection.title, "dc");
  ASSERT_FALSE(headers.empty());
  const auto& last = headers.back().events;
  EXPECT_TRUE(Contains(last, TextEvent(320, 96, "#FFFF00",
                                  "              Saturday March  1, 1997              ")));
  for (int k = 1; k <= 6; ++k) {
    EXPECT_TRUE(Contains(last, TextEvent(48 * k + 294, 168, "#0000FF", "  0 "))) << k;
  }
}

TEST(DateSelectionHeader, OpensOnItsDrawWithThatDayFramedInRed) {
  struct Case {
    Selection selection;
    std::string heading;
    int firstColumn;            // where the 1st of the month stands
    int row, column;            // the framed day's cell
    std::vector<int> numbers;   // of the chosen draw
  };
  const std::vector<Case> cases = {
      {kChartSelection, "        February  1997        ", 7, 5, 4, {}},
      {kGraphSelection, "          March  1995          ", 4, 1, 4, {9, 11, 19, 22, 29, 42}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection.title);
    const ReplayRun run = RunReplay("button " + std::to_string(c.selection.mainButton) + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto headers = run.blocks(c.selection.title, "dc");
    ASSERT_EQ(headers.size(), 1u) << "the first paint ends with the header";
    const auto& events = headers[0].events;
    EXPECT_TRUE(Contains(events, TextEvent(82, 24, "#000000", c.heading)));
    EXPECT_TRUE(Contains(events, TextEvent(40 * c.firstColumn - 12, 96, "#000000", "  1 ")));
    EXPECT_EQ(Matching(events, "#FF0000"), std::vector<std::string>{CellFrame(c.row, c.column, "#FF0000")});
    EXPECT_EQ(Matching(events, "outline ").size(), 42u);
    for (std::size_t k = 0; k < c.numbers.size(); ++k) {
      EXPECT_TRUE(Contains(events, TextEvent(48 * static_cast<int>(k + 1) + 294, 168, "#0000FF",
                                        Spaced(c.numbers[k]))));
    }
  }
}

TEST(DateSelectionHeader, AnotherMonthRedrawsTheCalendarAndWipesTheOldFrame) {
  // Wednesday March 29, 1995 (week row 5, column 4), then Saturday April 1 (row 1,
  // column 7).
  const ReplayRun run = RunReplay("button 1007\nbutton 1024\nstate\nbutton 1022\nstate\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto headers = run.blocks(kGraphSelection.title, "dc");
  ASSERT_EQ(headers.size(), 3u);
  const auto& march = headers[1].events;
  const auto& april = headers[2].events;
  EXPECT_EQ(Matching(march, "#FF0000"), std::vector<std::string>{CellFrame(5, 4, "#FF0000")});
  EXPECT_EQ(Matching(april, "#FF0000"), std::vector<std::string>{CellFrame(1, 7, "#FF0000")});
  EXPECT_TRUE(Contains(april, CellFrame(5, 4, "#C0C0C0")));
  EXPECT_EQ(Matching(april, "outline ").size(), 42u);
  EXPECT_EQ(Matching(april, "\"  1 \"").size(), 1u);
  EXPECT_TRUE(Contains(april, TextEvent(268, 96, "#000000", "  1 ")));
  EXPECT_TRUE(Contains(april, TextEvent(28, 276, "#000000", " 30 ")));  // row 6, column 1
}

// With the second-level window dragged aside, the selection's own steps are pressed:
// nothing changes and nothing is drawn. Uncovered, the selection repaints with the
// instruction of its own mode.
TEST(DateSelectionUnderItsWindow, StepsAreIgnoredAndTheInstructionStaysItsOwn) {
  struct Case {
    Selection selection;
    std::string instruction;
    std::string steps;  // the selection's step buttons, by screen point, and its menu
  };
  // Client point (x, y) is screen (x + 1, y + 39); the second-level window is moved
  // 300 pixels right, clear of the step buttons.
  const std::string buttons = "screenclick 86 369\nbutton 1022\nbutton 1023\nbutton 1024\n";
  const std::vector<Case> cases = {
      {kChartSelection, TextEvent(330, 276, "#00007F", "Select End-Date for the Chart using Calendar"),
       buttons + "button 1025\nbutton 1026\nmenu 301\nmenu 404\n"},
      {kEntrySelection, TextEvent(350, 276, "#00007F", "Please use Calendar to Select the Date"),
       buttons + "button 1026\n"},
      {kGraphSelection,
       TextEvent(324, 276, "#00007F", "Select Start-Date for the Graph using Calendar"),
       buttons + "button 1025\nbutton 1026\nmenu 302\nmenu 401\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection.title);
    const ReplayRun run = RunReplay("button " + std::to_string(c.selection.mainButton) +
                                    "\nbutton 1021\nbutton 1020\nstate\ndrag 320 8 620 8\nstate\n" +
                                    c.steps + "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = run.states();
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[2].text("window"), c.selection.title) << "the presses reached the selection";
    for (const char* field : {"mode", "selected", "entryrow"}) {
      EXPECT_EQ(states[2].number(field), states[0].number(field)) << field;
    }
    const std::string paint = std::string("begin paint \"").append(c.selection.title).append("\"");
    const std::string dc = std::string("begin dc \"").append(c.selection.title).append("\"");
    const auto pieces = BetweenStates(run);
    // pieces[1]: the drag; pieces[2]: the presses.
    EXPECT_EQ(CountStarting(pieces[1], paint), 1);
    EXPECT_TRUE(Contains(pieces[1], c.instruction));
    EXPECT_EQ(CountStarting(pieces[2], dc), 0);
    EXPECT_EQ(CountStarting(pieces[2], paint), 0);
  }
}

// Leaving the second-level window by its Exit shows the selection again on the same
// draw.
TEST(DateSelectionUnderItsWindow, ExitOfTheSecondLevelWindowRepaintsTheSameChoice) {
  struct Case {
    Selection selection;
    const char* second;
    int mode;
  };
  const std::vector<Case> cases = {{kChartSelection, "Frequency Chart", 5},
                                   {kEntrySelection, "Enter New Data", 7},
                                   {kGraphSelection, "Trend Graph", 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    const ReplayRun run = RunReplay("button " + std::to_string(c.selection.mainButton) +
                                    "\nbutton 1022\nbutton 1021\nstate\nbutton 1020\n"
                                    "button 1017\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = run.states();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[1].number("mode"), c.mode);
    EXPECT_EQ(states[1].text("window"), c.selection.title);
    EXPECT_EQ(states[1].number("selected"), states[0].number("selected"));
    EXPECT_EQ(states[1].number("entryrow"), states[0].number("entryrow"));
    const auto after = BetweenStates(run)[1];
    const auto closed = std::find(after.begin(), after.end(), "close \"" + std::string(c.second) + "\"");
    ASSERT_NE(closed, after.end());
    const std::vector<std::string> afterClose(closed, after.end());
    EXPECT_EQ(CountStarting(afterClose, "begin paint \"" + std::string(c.selection.title) + "\""), 1);
    EXPECT_TRUE(Contains(afterClose, DateLineEvent(states[0].number("selected"))));
  }
}

// The week row (1 to 6) and column of the calendar cell that shows `date`.
std::pair<int, int> CellOf(const DrawDate& date) {
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 7; ++c)
      if (CalendarCellDay(r, c, date.month, date.year) == date.day) return {r, c};
  return {0, 0};
}

// A repaint leaves the calendar as the header's own redraw, which draws all 42 frames,
// would: it may leave the grey frames out only where its erase has just put the grey.
// Each case frames a day of the calendar's fifth week row in red, moves the choice to
// the draw before it without redrawing the header (the red frame still shown), then
// repaints part or all of the window.
class DateSelectionRepaint : public AppTest {};

TEST_F(DateSelectionRepaint, ShowsWhatDrawingEveryFrameShows) {
  const RepaintArea cases[] = {
      {"the whole window, erased", {0, 0, 638, 440}, true},
      {"the whole window, not erased", {0, 0, 638, 440}, false},
      {"the header band only, erased", {0, 0, 638, 60}, true},
      {"half the calendar, erased", {0, 150, 638, 440}, true},
      // Leaves out the fifth week row's bottom frame rows; the calendar lies inside it
      // only in screen coordinates.
      {"down to the fifth week row's bottom frame rows, erased", {0, 0, 638, 260}, true},
  };
  std::int16_t framed = 1;
  while (framed < DrawsInArchive() && CellOf(DateOfDraw(framed)).first != 5) ++framed;
  ASSERT_LT(framed, DrawsInArchive());
  ASSERT_NE(CellOf(DateOfDraw(framed)), CellOf(DateOfDraw(framed - 1)));
  press(main_, kGraphSelection.mainButton);
  platform::Window* selection = focused();
  ASSERT_EQ(selection->title(), kGraphSelection.title);
  for (const RepaintArea& c : cases) {
    SCOPED_TRACE(c.name);
    SelectedDraw = framed;
    press(selection, cmd::RedrawDateHeader);
    SelectedDraw = static_cast<std::int16_t>(framed - 1);
    selection->invalidate(c.area, c.erase);
    settle();
    const platform::Framebuffer repainted = system().screen();
    press(selection, cmd::RedrawDateHeader);
    EXPECT_TRUE(repainted == system().screen());
  }
}

}  // namespace
}  // namespace lotto::testing

// Skipping Habit Table: the table the window draws through its own device context,
// and the window as the user drives it.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "analyses/skipping_habit_window.h"
#include "figures/skips.h"
#include "history/draw_history.h"
#include "paint_trace.h"
#include "selection_scripts.h"
#include "resources/commands.h"
#include "shell/drawing.h"
#include "shell/shared_state.h"
#include "support/app_fixture.h"
#include "support/replay_harness.h"
#include "support/skip_cells.h"

namespace lotto {
namespace {

using Cells = testing::SkipCells;
using testing::NonzeroCells;
using testing::TextEvent;

// Checks the skip-count table by reading the drawing trace as text. The trace is cut into lines,
// what was drawn through the window's own context is picked out, and the cell counts are recovered
// from the text positions and compared with computed figures. Two tests drive the window inside
// the test process and clear the trace just before the step they look at. The last one plays a
// whole script in the replay program and pairs the trace between state lines with the action that
// caused it.
std::vector<std::string> Lines(const std::string& text) { return testing::SplitLines(text); }

// The events of each `begin dc "Skipping Habit Table"` block in the trace.
std::vector<std::vector<std::string>> TableRedraws(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> redraws;
  bool inside = false;
  for (const std::string& line : lines) {
    // While the window is being painted this block opens inside the paint block, so the first
    // "end" after it closes the redraw and whatever the paint draws later is left out.
    if (line == "begin dc \"Skipping Habit Table\"") {
      redraws.emplace_back();
      inside = true;
    } else if (line == "end") {
      inside = false;
    } else if (inside) {
      redraws.back().push_back(line);
    }
  }
  return redraws;
}

// The cell counts a redraw wrote, by skip length, read back from the text positions.
Cells CellsOf(const std::vector<std::string>& redraw) {
  Cells cells;
  for (int s = 0; s < kSkipCounters; ++s) {
    // Ten cells to a row, 40 pixels apart across and 30 down. Skip length 23 is column 3 of row 2,
    // so its count is looked for at x 40 * 3 + 147 = 267 and y 30 * 2 + 70 = 130.
    const int x = 40 * (s % 10) + 147, y = 30 * (s / 10) + 70;
    const std::string prefix = "text " + std::to_string(x) + " " + std::to_string(y) + " #7F007F ";
    for (const std::string& line : redraw) {
      // The 9 passes over the background colour, a blank and the opening quote. std::stoi then
      // skips the padding and stops at the closing quote, so "  2" gives 2. A cell without text
      // gets no entry.
      if (line.rfind(prefix, 0) == 0) cells[s] = std::stoi(line.substr(prefix.size() + 9));
    }
  }
  return cells;
}

class SkippingHabitWindowTest : public testing::AppTest {
 protected:
  // Takes whichever window has the focus after the press as the one opened. The title is checked
  // with EXPECT because the ASSERT macros cannot be used in a function that returns a value.
  platform::Window* open() {
    press(main_, cmd::SkippingHabitTable);
    platform::Window* window = focused();
    EXPECT_EQ(window->title(), "Skipping Habit Table");
    return window;
  }
};

TEST_F(SkippingHabitWindowTest, PaintDrawsTheFrameThenTheTableThroughItsOwnContext) {
  trace_.clear();
  open();
  const auto lines = Lines(trace_.text());
  const auto paint = std::find(lines.begin(), lines.end(),
                               "begin paint \"Skipping Habit Table\" 0 0 638 440 erase");
  ASSERT_NE(paint, lines.end()) << trace_.text();
  ASSERT_GT(lines.end() - paint, 46);
  EXPECT_EQ(paint[1], "outline 1 1 636 438 3 #FF0000");
  // After label 0 come four events for each i from 1 to 9: column label, row label, horizontal
  // line, vertical line. Group i starts at paint[4 * i - 1], so the row label of i = 9 is
  // paint[36], at y 30 * 9 + 70 = 340.
  EXPECT_EQ(paint[2], TextEvent(156, 40, "#000000", "0"));  // column 0 has no row label or lines
  EXPECT_EQ(paint[3], TextEvent(196, 40, "#000000", "1"));
  EXPECT_EQ(paint[4], TextEvent(111, 100, "#000000", "10"));
  EXPECT_EQ(paint[5], "line 102 93 536 93 solid 2 #0000FF");
  EXPECT_EQ(paint[6], "line 179 36 179 360 solid 2 #0000FF");
  EXPECT_EQ(paint[36], TextEvent(111, 340, "#000000", "90"));
  const std::vector<std::string> thick(paint + 39, paint + 45);
  EXPECT_EQ(thick, (std::vector<std::string>{
                       "line 98 32 539 32 solid 5 #FF0000", "line 98 62 539 62 solid 5 #FF0000",
                       "line 98 363 539 363 solid 5 #FF0000", "line 98 35 98 363 solid 5 #FF0000",
                       "line 138 35 138 363 solid 5 #FF0000",
                       "line 539 35 539 363 solid 5 #FF0000"}));
  EXPECT_EQ(paint[45], TextEvent(500, 7, "#00007F", "Tested Number:"));
  EXPECT_EQ(paint[46], "begin dc \"Skipping Habit Table\"");

  const auto redraws = TableRedraws(lines);
  ASSERT_EQ(redraws.size(), 1u);
  const auto& redraw = redraws[0];
  EXPECT_EQ(redraw.front(), TextEvent(610, 7, "#FFFF00", " 1  "));
  // Every cell blanked by a box, then written only when its count is not 0.
  EXPECT_EQ(testing::Starting(redraw, "box ").size(), 100u);
  EXPECT_EQ(redraw[1], "box 147 73 172 83 1 #C0C0C0");
  EXPECT_EQ(redraw[2], TextEvent(147, 70, "#7F007F", "  2"));
  EXPECT_EQ(CellsOf(redraw), NonzeroCells(ComputeSkipFigures(DrawArchive, 1, 1)));
  // The ten blanks cover the place at x 200 where period 6 writes its draw count; the other
  // periods write none.
  EXPECT_EQ(redraw[redraw.size() - 2], TextEvent(200, 7, "#0000FF", "          "));
  EXPECT_EQ(redraw.back(), TextEvent(240, 7, "#0000FF", "  Past 2 Years - 208 Draws       "));
}

TEST_F(SkippingHabitWindowTest, PeriodSixHeadingAndCountFollowTheArchive) {
  platform::Window* window = open();
  ASSERT_EQ(SaveDraw(kNewRow, {2, 3, 4, 5, 6, 7}), std::nullopt);  // memory only
  trace_.clear();
  press(window, cmd::FirstTimePeriodItem + 5);
  const auto redraws = TableRedraws(Lines(trace_.text()));
  ASSERT_EQ(redraws.size(), 1u);
  const auto& redraw = redraws[0];
  ASSERT_GE(redraw.size(), 3u);
  EXPECT_EQ(redraw[redraw.size() - 3], TextEvent(200, 7, "#0000FF", "          "));
  EXPECT_EQ(redraw[redraw.size() - 2], TextEvent(240, 7, "#0000FF", "  Draws since March 1, 1995"));
  // The 209 built-in draws and the appended one. The count must follow the ten blanks, which are
  // written at the same place and would cover it.
  EXPECT_EQ(redraw.back(), TextEvent(200, 7, "#FFFF00", "210"));
  // Number 1 is not in the appended record: its running skip grows from 9 to 10.
  const Cells cells = CellsOf(redraw);
  EXPECT_EQ(cells, NonzeroCells(ComputeSkipFigures(DrawArchive, 1, 6)));
  EXPECT_EQ(cells.at(9), 2);
  EXPECT_EQ(cells.at(10), 1);
}

// Opens the window, uses every button and menu item, and leaves: every selection
// redraws the table through the window's own context, and nothing repaints it.
TEST(SkippingHabitReplay, EveryButtonAndMenuItem) {
  std::vector<std::string> actions;
  for (int id = cmd::FirstNumberItem; id <= cmd::LastNumberItem; ++id) actions.push_back("menu " + std::to_string(id));
  for (int id = cmd::FirstTimePeriodItem; id <= cmd::LastTimePeriodItem; ++id) actions.push_back("menu " + std::to_string(id));
  actions.push_back("button 1015");
  actions.push_back("button 1016");
  std::string script = "button 1008\nstate\n";
  // One state after opening and one after each of the 42 numbers, 6 periods and 2 buttons make 51;
  // the dialog and the leaving add two, hence actions.size() + 3 below.
  for (const std::string& a : actions) script += a + "\nstate\n";
  script += "menu 117\nbutton 1\nstate\nbutton 1013\nstate\n";
  const auto run = testing::RunReplay(script);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto states = run.states();
  ASSERT_EQ(states.size(), actions.size() + 3);
  EXPECT_EQ(states[0].number("mode"), 9);
  EXPECT_EQ(states[0].number("period"), 1);

  // The trace between two state lines belongs to the action between them.
  std::vector<std::vector<std::string>> steps(1);
  for (const std::string& line : run.traceLines()) {
    if (line.rfind("state ", 0) == 0) {
      steps.emplace_back();
    } else {
      steps.back().push_back(line);
    }
  }
  ASSERT_EQ(steps.size(), states.size() + 1);
  // Indexed by the period, which starts at 1, so entry 0 is only a filler. The blanks are part of
  // the comparison.
  const char* headings[] = {"",
                            "  Past 2 Years - 208 Draws       ",
                            "     Past Year - 104 Draws         ",
                            "  Past 6 Months - 52 Draws       ",
                            "  Past 3 Months - 26 Draws       ",
                            "  Past 6 Weeks - 12 Draws        ",
                            "  Draws since March 1, 1995"};
  for (std::size_t a = 0; a < actions.size(); ++a) {
    SCOPED_TRACE(actions[a]);
    // steps[0] is the trace before the first state line, so actions[a] drew steps[a + 1] and led
    // to states[a + 1]. Menu 642 is a = 41, hence states[42] further down.
    const auto& step = steps[a + 1];
    const testing::StateLine& state = states[a + 1];
    EXPECT_EQ(std::count_if(step.begin(), step.end(),
                            [](const std::string& l) { return l.rfind("begin paint", 0) == 0; }),
              0);
    const auto redraws = TableRedraws(step);
    ASSERT_EQ(redraws.size(), 1u);
    const int tested = state.number("tested"), period = state.number("period");
    EXPECT_EQ(redraws[0].front(), TextEvent(610, 7, "#FFFF00", RightAligned(tested, 2) + "  "));
    EXPECT_TRUE(testing::Contains(redraws[0], TextEvent(240, 7, "#0000FF", headings[period])));
    // Tests both ways: the count must appear in period 6 and be absent in the others. The two
    // number buttons at the end still run in period 6.
    EXPECT_EQ(testing::Contains(redraws[0], TextEvent(200, 7, "#FFFF00", "209")), period == 6);
  }
  // The menu items 601..642 in turn, then 101..106, then down and up from 42.
  EXPECT_EQ(states[42].number("tested"), 42);
  EXPECT_EQ(states[48].number("period"), 6);
  EXPECT_EQ(states[49].number("tested"), 41);
  EXPECT_EQ(states[50].number("tested"), 42);
  EXPECT_TRUE(testing::Contains(steps[51], "dialog \"DIALOG_9\""));
  EXPECT_EQ(states.back().number("mode"), 0);
  EXPECT_TRUE(testing::Contains(steps[52], "close \"Skipping Habit Table\""));
}

}  // namespace
}  // namespace lotto

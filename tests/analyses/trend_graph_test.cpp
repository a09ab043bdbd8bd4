// Trend Graph: the graph as the replay tool paints it from the chosen start date.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "selection_scripts.h"
#include "support/replay_harness.h"

namespace lotto {
namespace {

using testing::HasEvent;
using testing::RunReplay;
using testing::TextEvent;

// Plays short scripts that open the Trend Graph from its date selection and checks the recorded
// paints by exact coordinates and text. The segments of the graph's line are picked out by the
// prefix "lineto ", which keeps them apart from the grid's "line " events, and they stay in
// drawing order so that a test can follow them from draw to draw. The last test looks at the
// repaints that follow a change of number.
std::vector<std::string> Linetos(const testing::TracedBlock& paint) {
  std::vector<std::string> out;
  for (const std::string& e : paint.events) {
    if (e.rfind("lineto ", 0) == 0) out.push_back(e);
  }
  return out;
}

TEST(TrendGraphPaint, CountDatesAndLineFromTheChosenStart) {
  struct Case {
    const char* choice;  // in the Trend Graph selection, which opens on draw 0
    const char* count;
    const char* from;
    const char* to;
    int points;
  };
  // Draws run from 0 to 208, so a start at draw d leaves 209 - d points: button 1026 goes to draw
  // 208, which gives 1, and button 1021 steps back to 207, which gives 2.
  const Case cases[] = {
      {"", "209  Draws", "Wednesday March  1, 1995", "Wednesday  February 26, 1997", 209},
      {"button 1026\n", "1 Draw", "Wednesday February 26, 1997", "Wednesday  February 26, 1997", 1},
      {"button 1026\nbutton 1021\n", "2  Draws", "Saturday February 22, 1997",
       "Wednesday  February 26, 1997", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    const auto run = RunReplay(std::string("button 1007\n") + c.choice + "button 1020\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto paints = run.blocks("Trend Graph");
    ASSERT_EQ(paints.size(), 1u);
    const auto& paint = paints[0];
    EXPECT_TRUE(HasEvent(paint, TextEvent(10, 5, "#7F007F", c.count)));
    EXPECT_TRUE(HasEvent(paint, TextEvent(140, 5, "#7F007F", c.from)));
    EXPECT_TRUE(HasEvent(paint, TextEvent(140, 20, "#7F007F", c.to)));
    const auto line = Linetos(paint);
    ASSERT_EQ(line.size(), static_cast<std::size_t>(c.points));
    // One point per draw, each 1 pixel down or 6 up from the one before, with the red
    // pen of the line.
    int x = 7, y = 220;
    for (const std::string& segment : line) {
      int x1, y1, x2, y2;
      ASSERT_EQ(std::sscanf(segment.c_str(), "lineto %d %d %d %d solid 4 #FF0000", &x1, &y1, &x2, &y2), 4)
          << segment;
      // x and y hold the end of the previous segment, so the line must run unbroken from (7, 220),
      // on the zero line.
      EXPECT_EQ(x1, x);
      EXPECT_EQ(y1, y);
      EXPECT_EQ(x2, x + 1);
      // Smaller y is higher. One step up makes good six steps down: from 220, six downs reach 226
      // and one up returns to 220.
      EXPECT_TRUE(y2 == y + 1 || y2 == y - 6) << segment;
      x = x2;
      y = y2;
    }
    EXPECT_EQ(x, 7 + c.points);
  }
}

TEST(TrendGraphPaint, GridOfNineDottedLinesEachSideWithLabels) {
  const auto run = RunReplay("button 1007\nbutton 1020\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto paint = run.blocks("Trend Graph").at(0);
  EXPECT_TRUE(HasEvent(paint, "line 10 220 610 220 solid 1 #0000FF"));
  EXPECT_TRUE(HasEvent(paint, TextEvent(624, 212, "#0000FF", "0")));
  for (int i = 1; i <= 9; ++i) {
    SCOPED_TRACE(i);
    // The lines lie 18 pixels apart on both sides of the zero line: 238 and 202 for i = 1, 382 and
    // 58 for i = 9.
    for (int y : {220 + 18 * i, 220 - 18 * i}) {
      EXPECT_TRUE(HasEvent(paint, "line 8 " + std::to_string(y) + " 610 " + std::to_string(y) + " dot 1 #FFFF00"));
    }
    // Labels are placed 8 pixels above their line, so "+ 1" is at y 194 for the line at 202.
    EXPECT_TRUE(HasEvent(paint, TextEvent(613, 212 - 18 * i, "#0000FF", "+ " + std::to_string(i))));
    EXPECT_TRUE(HasEvent(paint, TextEvent(616, 212 + 18 * i, "#0000FF", "- " + std::to_string(i))));
  }
}

TEST(TrendGraphPaint, NumberUpFrom42WrapsAndRepaintsWithTheSameDates) {
  const auto run = RunReplay("button 1007\nbutton 1020\nmenu 642\nbutton 1016\nstate\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.states().at(0).number("tested"), 1);
  const auto paints = run.blocks("Trend Graph");
  // The opening, menu 642 and button 1016 paint once each, so paints[1] shows 42 and the last one
  // shows 1.
  ASSERT_EQ(paints.size(), 3u);
  const auto& last = paints.back();
  EXPECT_EQ(last.begin, "begin paint \"Trend Graph\" 3 3 637 394 noerase");
  EXPECT_TRUE(HasEvent(last, TextEvent(610, 5, "#0000FF", " 1")));
  EXPECT_TRUE(HasEvent(paints[1], TextEvent(610, 5, "#0000FF", "42")));
  EXPECT_TRUE(HasEvent(last, TextEvent(140, 5, "#7F007F", "Wednesday March  1, 1995")));
  EXPECT_EQ(Linetos(last).size(), 209u);
}

}  // namespace
}  // namespace lotto

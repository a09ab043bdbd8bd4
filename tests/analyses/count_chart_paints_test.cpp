// What the three count charts draw, read from their drawing traces.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "analyses/conjunction_analyzer_window.h"
#include "analyses/frequency_analyzer_window.h"
#include "analyses/overdue_chart_window.h"
#include "draw_fixtures.h"
#include "paint_trace.h"
#include "shell/drawing.h"
#include "shell/shared_state.h"

namespace lotto {
namespace {

using testing::Contains;
using testing::PaintTrace;
using testing::PutDraw;
using testing::RowsWithCounts;
using testing::Starting;

std::string Text(int x, int y, const char* fg, const std::string& text) {
  return "text " + std::to_string(x) + " " + std::to_string(y) + " " + fg + " #C0C0C0 \"" +
         text + "\"";
}

// Counts for the rows of one period, with the lowest count on number 1 and the
// highest on number 42; the others share the rest as evenly as the total allows.
std::array<int, 43> SpreadCounts(int rows, int lowest, int highest) {
  std::array<int, 43> counts{};
  int rest = 6 * rows - lowest - highest;
  for (int n = 2; n <= 41; ++n) {
    counts[n] = rest / (42 - n);
    rest -= counts[n];
  }
  counts[1] = lowest;
  counts[42] = highest;
  return counts;
}

// The charts keep their figures from one paint to the next: after each change a repaint
// shows what a window opened afresh shows, not the last figures.
template <class Window>
void ExpectRepaintsShowEachChange(const std::vector<std::function<void()>>& changes) {
  Window window(nullptr);
  std::vector<std::string> last = PaintTrace(window);
  EXPECT_EQ(PaintTrace(window), last);
  for (std::size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "change " << i);
    changes[i]();
    const std::int16_t period = TimePeriod;
    Window fresh(nullptr);
    TimePeriod = period;  // opening the window put it back to two years
    const std::vector<std::string> repainted = PaintTrace(window);
    EXPECT_NE(repainted, last);
    EXPECT_EQ(repainted, PaintTrace(fresh));
    last = repainted;
  }
}

class FrequencyPaint : public testing::SharedStateTest {};

TEST_F(FrequencyPaint, RepaintAfterThePeriodOrADrawChangedShowsTheNewFigures) {
  TimePeriod = 1;
  ExpectRepaintsShowEachChange<FrequencyAnalyzerWindow>({
      [] { TimePeriod = 3; },
      [] { PutDraw(RecentDraws, kNewestRow, {1, 2, 3, 4, 5, 6}); },
      [] { PutDraw(RecentDraws, kNewestRow - 1, {1, 2, 3, 4, 5, 7}); },
  });
}

TEST_F(FrequencyPaint, DrawsPanelLabelsAxisAndCaptionFirst) {
  FrequencyAnalyzerWindow window(nullptr);
  const auto lines = PaintTrace(window);
  ASSERT_GT(lines.size(), 88u);
  EXPECT_EQ(lines[0], "box 1 1 637 439 3 #FF0000");
  EXPECT_EQ(lines[1], "line 38 357 630 357 solid 3 #007F00");
  EXPECT_EQ(lines[2], Text(63, 363, "#FFFF00", " "));  // number 1: a blank, then the digit
  EXPECT_EQ(lines[3], Text(63, 376, "#FFFF00", "1"));
  EXPECT_EQ(lines[84], Text(596, 363, "#FFFF00", "4"));
  EXPECT_EQ(lines[85], Text(596, 376, "#FFFF00", "2"));
  EXPECT_EQ(lines[86], "line 40 5 40 356 solid 3 #007F00");
  EXPECT_EQ(lines[87], Text(450, 5, "#7F0000", "Past 2 Years - 208 Draws"));
}

TEST_F(FrequencyPaint, CountAxisMarksAndBarsFollowTheScale) {
  struct Case {
    int period, lowest, highest;
    int longMarks, shortMarks;
    std::string firstLabel;  // the lowest labelled value above the baseline
  };
  const Case cases[] = {
      {1, 20, 37, 17, 0, Text(8, 328, "#00007F", " 21")},  // scale 19, every value
      {2, 0, 60, 16, 50, Text(8, 327, "#00007F", "  4")},  // scale 5, multiples of 4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.period);
    RecentDraws = RowsWithCounts(PeriodTable[c.period].firstRow,
                                 SpreadCounts(PeriodTable[c.period].length, c.lowest, c.highest));
    FrequencyAnalyzerWindow window(nullptr);
    TimePeriod = static_cast<std::int16_t>(c.period);
    const auto lines = PaintTrace(window);

    EXPECT_EQ(Starting(lines, "line 35 ").size(), static_cast<size_t>(c.longMarks));
    EXPECT_EQ(Starting(lines, "line 37 ").size(), static_cast<size_t>(c.shortMarks));
    EXPECT_EQ(Starting(lines, "text 8 ").size(), static_cast<size_t>(c.longMarks) + 1);
    EXPECT_TRUE(Contains(lines, c.firstLabel));
    EXPECT_TRUE(Contains(lines, Text(8, 350, "#00007F", RightAligned(c.lowest, 3))));

    // Number 1 holds the lowest count: the stub and no guide line.
    EXPECT_TRUE(Contains(lines, "line 67 355 67 356 solid 3 #7F007F"));
    for (const std::string& guide : Starting(lines, "line 41 ")) {
      std::istringstream fields(guide);
      std::string word;
      int x1 = 0, y1 = 0, x2 = 0;
      fields >> word >> x1 >> y1 >> x2;
      EXPECT_NE(x2, 67) << guide;
    }
  }
}

TEST_F(FrequencyPaint, TallestBarAndItsGuide) {
  RecentDraws = RowsWithCounts(1, SpreadCounts(208, 20, 37));
  FrequencyAnalyzerWindow window(nullptr);
  const auto lines = PaintTrace(window);
  // 17 x 19 = 323 pixels above the baseline: row 32.
  EXPECT_TRUE(Contains(lines, "line 600 355 600 32 solid 3 #7F007F"));
  EXPECT_TRUE(Contains(lines, "line 41 32 600 32 dot 1 #FF00FF"));
  // Bars from 42 down to 1.
  const auto bars = Starting(lines, "line 600 355");
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(Starting(lines, "line ").back().rfind("line 67 355 67 ", 0), 0u);
}

class ConjunctionPaint : public testing::SharedStateTest {};

TEST_F(ConjunctionPaint, RepaintAfterThePeriodTheNumberOrADrawChangedShowsTheNewFigures) {
  TimePeriod = 1;
  TestedNumber = 5;
  ExpectRepaintsShowEachChange<ConjunctionAnalyzerWindow>({
      [] { TimePeriod = 2; },
      [] { TestedNumber = 9; },
      [] { PutDraw(RecentDraws, kNewestRow, {9, 10, 11, 12, 13, 14}); },
  });
}

TEST_F(ConjunctionPaint, TestedNumberNotDrawnInThePeriod) {
  RecentDraws = testing::NoDraws();
  for (int r = 1; r <= 208; ++r) PutDraw(RecentDraws, r, {1, 2, 3, 4, 5, 6});
  TestedNumber = 9;
  ConjunctionAnalyzerWindow window(nullptr);
  const auto lines = PaintTrace(window);

  EXPECT_TRUE(Contains(lines, Text(480, 5, "#FFFF00", " 9")));
  EXPECT_TRUE(Contains(lines, Text(558, 5, "#FFFF00", "  0")));
  EXPECT_TRUE(Contains(lines, Text(590, 5, "#7F007F", "Times")));
  // Highest 1, lowest 0: scale 317, one mark.
  EXPECT_TRUE(Contains(lines, Text(8, 30, "#7F007F", "  1")));
  EXPECT_TRUE(Contains(lines, "line 36 38 40 38 solid 1 #7F007F"));
  EXPECT_EQ(Starting(lines, "line 36 ").size(), 1u);
  EXPECT_TRUE(Contains(lines, Text(8, 348, "#7F007F", "  0")));
  EXPECT_TRUE(Starting(lines, "line 44 ").empty());
  EXPECT_EQ(Starting(lines, "line ").size(), 2u + 1 + 41);  // two axes, a mark, 41 stubs
}

TEST_F(ConjunctionPaint, TestedNumberDrawnOnce) {
  RecentDraws = testing::NoDraws();
  PutDraw(RecentDraws, 100, {3, 9, 17, 25, 33, 41});
  TestedNumber = 17;
  ConjunctionAnalyzerWindow window(nullptr);
  const auto lines = PaintTrace(window);

  EXPECT_TRUE(Contains(lines, Text(558, 5, "#FFFF00", "  1")));
  EXPECT_TRUE(Contains(lines, Text(590, 5, "#7F007F", "Time")));
  for (int n : {3, 9, 25, 33, 41}) {
    const std::string x = std::to_string(13 * n + 54);
    EXPECT_TRUE(Contains(lines, "line " + x + " 355 " + x + " 38 solid 3 #00007F")) << n;
    EXPECT_TRUE(Contains(lines, "line 44 38 " + x + " 38 dot 1 #FF00FF")) << n;
  }
  EXPECT_TRUE(Contains(lines, "line 80 355 80 356 solid 3 #00007F"));  // number 2: a stub
  EXPECT_EQ(Starting(lines, "line ").back(), "line 67 355 67 356 solid 3 #00007F");  // 42 down to 1
  EXPECT_TRUE(Starting(lines, "line 275 355").empty());                // 17 has no bar
  EXPECT_TRUE(Contains(lines, Text(271, 363, "#FFFF00", "1")));
  EXPECT_TRUE(Contains(lines, Text(271, 376, "#FFFF00", "7")));
  EXPECT_TRUE(Contains(lines, Text(258, 376, "#7F0000", "6")));
}

TEST_F(ConjunctionPaint, CountAxisMarksOnlyLabelledValuesBelowRow15) {
  struct Case {
    int rowsWithTested;  // each also holding 2..6, so the counts run from 0 to this
    size_t marks;
    std::string firstLabel, topLabel;
  };
  const Case cases[] = {
      // Scale 35: 10 x 35 = 350 is still on the axis but leaves no room for "10".
      {9, 9, Text(8, 312, "#7F007F", "  1"), Text(8, 32, "#7F007F", "  9")},
      // Scale 15, label step 2: only even values, up to 22 x 15 = 330.
      {20, 11, Text(8, 317, "#7F007F", "  2"), Text(8, 17, "#7F007F", " 22")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rowsWithTested);
    RecentDraws = testing::NoDraws();
    for (int r = 1; r <= c.rowsWithTested; ++r) PutDraw(RecentDraws, r, {1, 2, 3, 4, 5, 6});
    TestedNumber = 1;
    ConjunctionAnalyzerWindow window(nullptr);
    const auto lines = PaintTrace(window);
    EXPECT_EQ(Starting(lines, "line 36 ").size(), c.marks);
    EXPECT_EQ(Starting(lines, "text 8 ").size(), c.marks + 1);  // and the lowest count
    EXPECT_TRUE(Contains(lines, c.firstLabel));
    EXPECT_TRUE(Contains(lines, c.topLabel));
  }
}

TEST_F(ConjunctionPaint, PeriodCaptionsHereAndInTheFrequencyAnalyzer) {
  const char* captions[] = {"Past 2 Years - 208 Draws", "Past Year - 104 Draws",
                            "Past 6 Months - 52 Draws", "Past 3 Months - 26 Draws",
                            "Past 6 Weeks - 12 Draws"};
  ConjunctionAnalyzerWindow conjunction(nullptr);
  FrequencyAnalyzerWindow frequency(nullptr);
  for (int period = 1; period <= 5; ++period) {
    SCOPED_TRACE(period);
    TimePeriod = static_cast<std::int16_t>(period);
    EXPECT_TRUE(Contains(PaintTrace(frequency), Text(450, 5, "#7F0000", captions[period - 1])));
    EXPECT_TRUE(
        Contains(PaintTrace(conjunction), Text(230, 5, "#7F0000", captions[period - 1])));
  }
}

class OverduePaint : public testing::SharedStateTest {};

TEST_F(OverduePaint, RatingAxisAndBars) {
  RecentDraws = testing::NoDraws();
  for (int r = 197; r <= 208; ++r) PutDraw(RecentDraws, r, {5, 6, 7, 8, 9, 10});
  OverdueChartWindow window(nullptr);
  const auto lines = PaintTrace(window);

  for (int j = 0; j <= 10; ++j) {
    EXPECT_TRUE(Contains(lines, Text(18, 347 - 33 * j, "#00007F", RightAligned(j, 2)))) << j;
  }
  EXPECT_EQ(Starting(lines, "line 36 ").size(), 10u);
  EXPECT_FALSE(Contains(lines, "line 36 355 39 355 solid 1 #0000FF"));
  // The hottest numbers: stubs without guides. The others: 328 pixels, guide above.
  EXPECT_TRUE(Contains(lines, "line 119 355 119 356 solid 3 #7F0000"));  // number 5
  EXPECT_TRUE(Contains(lines, "line 67 355 67 27 solid 3 #7F0000"));     // number 1
  EXPECT_TRUE(Contains(lines, "line 45 26 67 26 dot 1 #FF00FF"));
  EXPECT_EQ(Starting(lines, "line 45 ").size(), 36u);
  // Bars from 42 down to 1, each guide after its bar.
  EXPECT_EQ(Starting(lines, "line ").back(), "line 45 26 67 26 dot 1 #FF00FF");
}

TEST(ConjunctionClicks, ColumnsAndBoundsOfTheSelectionArea) {
  struct Case {
    int x, y;
    bool selects;
    int number;
  };
  const Case cases[] = {
      {60, 200, true, 1},   {72, 200, true, 1},   {73, 200, true, 2},
      {592, 200, true, 41}, {593, 200, true, 42}, {605, 200, true, 42},
      {60, 31, true, 1},    {605, 392, true, 42}, {59, 200, false, 0},
      {606, 200, false, 0}, {300, 30, false, 0},  {300, 393, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(InConjunctionSelectionArea({c.x, c.y}), c.selects);
    if (c.selects) {
      EXPECT_EQ(NumberAtConjunctionColumn(c.x), c.number);
    }
  }
}

}  // namespace
}  // namespace lotto

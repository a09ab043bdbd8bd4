// The Regression Analyzer: its fits, texts and lines, read from the drawing trace.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "analyses/regression_window.h"
#include "draw_fixtures.h"
#include "paint_trace.h"
#include "selection_scripts.h"
#include "platform/framebuffer.h"
#include "resources/palette.h"
#include "shell/drawing.h"
#include "shell/shared_state.h"

namespace lotto {
namespace {

using testing::Contains;
using testing::PaintTrace;
using testing::PutDraw;
using testing::Starting;
using testing::TextEvent;

struct PeriodRow {
  const char* colour;
  const char* factor;
  const char* correlation;
  const char* percent;
  const char* frequency;
  const char* line;
};

void ExpectRow(const std::vector<std::string>& lines, int period, const PeriodRow& row) {
  SCOPED_TRACE(period);
  const int y = 15 * period + 3;
  EXPECT_TRUE(Contains(lines, TextEvent(205, y, row.colour, row.factor)));
  EXPECT_TRUE(Contains(lines, TextEvent(310, y, row.colour, row.correlation)));
  EXPECT_TRUE(Contains(lines, TextEvent(370, y, row.colour, row.percent)));
  EXPECT_TRUE(Contains(lines, TextEvent(510, y, row.colour, row.frequency)));
  EXPECT_TRUE(Contains(lines, TextEvent(570, y, row.colour, "{14.29%}")));
  EXPECT_TRUE(Contains(lines, row.line));
}

class RegressionPaint : public testing::SharedStateTest {};

TEST_F(RegressionPaint, NumberOneWithTheBuiltInHistory) {
  TestedNumber = 1;
  RegressionWindow window(nullptr);
  const auto lines = PaintTrace(window);
  const PeriodRow rows[] = {
      {"#0000FF", "   0.29", "  0.0498", "{ 0.248%}", "13.94%", "line 9 313 629 297 solid 3 #0000FF"},
      {"#007F00", "  -3.31", " -0.2625", "{ 6.888%}", "17.31%", "line 321 170 629 263 solid 3 #007F00"},
      {"#7F7F7F", "  -3.71", " -0.1891", "{ 3.575%}", " 9.62%", "line 477 177 629 229 solid 3 #7F7F7F"},
      {"#FF0000", "   2.39", "  0.0933", "{ 0.871%}", " 3.85%", "line 555 212 629 195 solid 3 #FF0000"},
      {"#FF00FF", " -24.48", " -0.3057", "{ 9.345%}", " 8.33%", "line 597 83 629 161 solid 3 #FF00FF"},
  };
  for (int p = 1; p <= 5; ++p) ExpectRow(lines, p, rows[p - 1]);
}

TEST_F(RegressionPaint, NumberFiveIsMissingFromTheLastSixWeeks) {
  TestedNumber = 5;
  RegressionWindow window(nullptr);
  ExpectRow(PaintTrace(window), 5,
            {"#FF00FF", "   0.00", "  --.---", "{--.---%}", " 0.00%",
             "line 597 161 629 161 solid 3 #FF00FF"});
}

TEST_F(RegressionPaint, TextsAndMarksInTheirOrder) {
  TestedNumber = 1;
  RegressionWindow window(nullptr);
  const auto lines = PaintTrace(window);
  ASSERT_GT(lines.size(), 6u);
  EXPECT_EQ(lines[0], "box 1 1 637 439 3 #FF0000");
  EXPECT_EQ(lines[1], TextEvent(230, 375, "#7F0000", "Frequency and Regression Chart"));
  EXPECT_EQ(lines[2], TextEvent(10, 3, "#00007F", "Tested Time-Period"));
  EXPECT_EQ(lines[5], TextEvent(500, 3, "#00007F", "Tested Number:"));
  EXPECT_EQ(lines[6], "line 9 368 9 371 solid 2 #00007F");
  EXPECT_EQ(lines[6 + 208], TextEvent(610, 3, "#FFFF00", " 1"));

  // The first period's row, after every draw mark.
  const auto name = std::find(lines.begin(), lines.end(), TextEvent(10, 18, "#0000FF", "Past 2 Years"));
  ASSERT_NE(name, lines.end());
  const std::vector<std::string> expected = {
      TextEvent(10, 18, "#0000FF", "Past 2 Years"), TextEvent(280, 18, "#0000FF", "Cor="),
      TextEvent(310, 18, "#0000FF", "  0.0498"),    TextEvent(370, 18, "#0000FF", "{ 0.248%}"),
      TextEvent(130, 18, "#0000FF", "Reg.Factor="), TextEvent(205, 18, "#0000FF", "   0.29"),
      TextEvent(470, 18, "#0000FF", "Freq="),       TextEvent(510, 18, "#0000FF", "13.94%"),
      TextEvent(570, 18, "#0000FF", "{14.29%}"),    "line 9 313 629 297 solid 3 #0000FF"};
  ASSERT_GE(lines.end() - name, static_cast<long>(expected.size()));
  EXPECT_EQ(std::vector<std::string>(name, name + expected.size()), expected);
  // Every draw mark comes before the rows, so the lines are drawn over the marks.
  const auto lastMark = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& l) {
    return l.rfind("line ", 0) == 0 && l.find(" 365 ") != std::string::npos;
  });
  ASSERT_NE(lastMark, lines.rend());
  EXPECT_LT(lines.rend() - lastMark - 1, name - lines.begin());
}

TEST_F(RegressionPaint, NumberInEveryRecentDrawAndInTheNewest) {
  RecentDraws = testing::NoDraws();
  for (int r = 197; r <= 208; ++r) PutDraw(RecentDraws, r, {2, 11, 12, 13, 14, 15});
  TestedNumber = 2;
  RegressionWindow window(nullptr);
  const auto lines = PaintTrace(window);
  // A frequency of 100 % has seven characters and loses its percent sign.
  EXPECT_TRUE(Contains(lines, TextEvent(510, 78, "#FF00FF", "100.00")));
  EXPECT_TRUE(Contains(lines, TextEvent(310, 78, "#FF00FF", "  --.---")));
  EXPECT_TRUE(Contains(lines, "line 630 365 630 95 solid 2 #7F007F"));
  EXPECT_EQ(Starting(lines, "line ").size(), 208u + 12 + 5);
}

// The figures are kept from one paint to the next: a repaint after the number or one
// of the draws changed shows what a window opened afresh shows, not the last figures.
TEST_F(RegressionPaint, RepaintAfterTheNumberOrADrawChangedShowsTheNewFigures) {
  TestedNumber = 1;
  RegressionWindow window(nullptr);
  std::vector<std::string> last = PaintTrace(window);
  EXPECT_EQ(PaintTrace(window), last);
  const std::function<void()> changes[] = {
      [] { TestedNumber = 5; },
      [] { PutDraw(RecentDraws, kNewestRow, {5, 6, 7, 8, 9, 10}); },
      [] { PutDraw(RecentDraws, 1, {5, 16, 17, 18, 19, 20}); },
  };
  for (const auto& change : changes) {
    change();
    RegressionWindow fresh(nullptr);
    const std::vector<std::string> repainted = PaintTrace(window);
    EXPECT_NE(repainted, last);
    EXPECT_EQ(repainted, PaintTrace(fresh));
    last = repainted;
  }
}

// The trace's `box`, `text` and `line` events drawn one by one with the plain calls.
void DrawTraced(platform::DeviceContext& dc, const std::string& trace) {
  auto colour = [](const char* hex) {
    unsigned rgb = 0;
    std::sscanf(hex, "#%6x", &rgb);
    return platform::Color{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                           static_cast<std::uint8_t>(rgb)};
  };
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    int a = 0, b = 0, c = 0, d = 0, width = 0;
    char first[8] = {}, second[8] = {}, style[8] = {};
    if (std::sscanf(line.c_str(), "box %d %d %d %d %d %7s", &a, &b, &c, &d, &width, first) == 6) {
      DrawFramedBox(dc, a, b, c, d, width, colour(first));
    } else if (std::sscanf(line.c_str(), "line %d %d %d %d %7s %d %7s", &a, &b, &c, &d, style, &width, second) ==
               7) {
      DrawLine(dc, a, b, c, d, std::string(style) == "dot" ? PenStyle::Dot : PenStyle::Solid, width, colour(second));
    } else if (std::sscanf(line.c_str(), "text %d %d %7s %7s", &a, &b, first, second) == 4) {
      // The chart's texts hold no quote or backslash: the text is what the quotes hold.
      const size_t open = line.find('"'), close = line.rfind('"');
      ASSERT_LT(open, close) << line;
      dc.setTextColor(colour(first));
      dc.setBkColor(colour(second));
      WriteText(dc, a, b, line.substr(open + 1, close - open - 1));
    } else {
      ADD_FAILURE() << "not drawn: " << line;
    }
  }
}

// The bars are drawn with the panel and traced where they come: a repaint must leave
// what its trace's events drawn one by one in order leave, over a stale picture, with
// and without an erase, whole and in part, with no bars, some and a bar on every row.
TEST_F(RegressionPaint, LeavesWhatItsTraceDrawnOneByOneLeaves) {
  struct Area {
    const char* name;
    platform::Region clip;  // client coordinates
    bool erase;
  };
  platform::Region holed(platform::Rect{0, 0, 638, 440});
  holed.subtract(platform::Rect{300, 150, 360, 180});  // a hole in the bars' band
  const Area areas[] = {
      {"the whole window, erased", platform::Region(platform::Rect{0, 0, 638, 440}), true},
      {"the whole window, not erased", platform::Region(platform::Rect{0, 0, 638, 440}), false},
      {"inside the frame, not erased", platform::Region(platform::Rect{3, 3, 637, 394}), false},
      {"across the bars, erased", platform::Region(platform::Rect{0, 200, 638, 300}), true},
      {"the right half, erased", platform::Region(platform::Rect{320, 0, 638, 440}), true},
      {"around a hole in the bars, erased", holed, true},
  };
  DrawRows everyRow = testing::NoDraws();
  for (int r = 1; r <= kNewestRow; ++r) PutDraw(everyRow, r, {2, 11, 12, 13, 14, 15});
  struct Tested {
    const char* name;
    DrawRows draws;
    int number;
  };
  const Tested tested[] = {
      {"number 1 of the built-in draws", RecentDraws, 1},
      {"a number never drawn", testing::NoDraws(), 7},
      {"a number in every draw", everyRow, 2},
  };
  const platform::Point origin{2, 30};  // the client's corner on the screen
  for (const Tested& t : tested) {
    RecentDraws = t.draws;
    TestedNumber = static_cast<std::int16_t>(t.number);
    for (const Area& area : areas) {
      SCOPED_TRACE(std::string(t.name) + ", " + area.name);
      platform::Region clip = area.clip;
      clip.translate(origin.x, origin.y);
      platform::Framebuffer painted, traced;
      painted.fill(painted.bounds(), palette::Red);
      traced.fill(traced.bounds(), palette::Red);
      platform::StringTrace trace;
      {
        RegressionWindow window(nullptr);
        platform::DeviceContext dc(painted, testing::TestFont(), origin, clip, &trace);
        if (area.erase) dc.deferErase(clip, palette::LightGrey);
        window.paint(dc);
      }
      {
        platform::DeviceContext dc(traced, testing::TestFont(), origin, clip, nullptr);
        if (area.erase) dc.deferErase(clip, palette::LightGrey);
        DrawTraced(dc, trace.text());
      }
      EXPECT_TRUE(painted == traced);
    }
  }
}

}  // namespace
}  // namespace lotto

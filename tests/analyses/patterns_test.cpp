// Patterns: the press bands, the matrix redrawn through the window's own device
// context, the indicated number, and the window as the user drives it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analyses/patterns_window.h"
#include "draw_fixtures.h"
#include "history/draw_history.h"
#include "paint_trace.h"
#include "platform/window_system.h"
#include "resources/commands.h"
#include "resources/palette.h"
#include "shell/shared_state.h"
#include "support/app_fixture.h"
#include "support/replay_harness.h"

namespace lotto {
namespace {

using testing::Contains;
using testing::Starting;

// The events of each `begin dc "Patterns"` block.
std::vector<std::vector<std::string>> MatrixRedraws(const std::string& trace) {
  std::vector<std::vector<std::string>> redraws;
  bool inside = false;
  for (const std::string& line : testing::SplitLines(trace)) {
    if (line == "begin dc \"Patterns\"") {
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

std::string Mark(int row, int number, const char* colour) {
  const int x = 3 * row + 5, top = 8 * number + 18;
  return "box " + std::to_string(x) + " " + std::to_string(top) + " " + std::to_string(x + 1) +
         " " + std::to_string(top + 6) + " 1 " + colour;
}

std::string IndicatedText(const std::string& text) {
  return "text 604 5 #FFFF00 #C0C0C0 \"" + text + "\"";
}

TEST(PatternsBands, PressRowsSelectTheirNumber) {
  struct Case {
    int y;
    std::optional<int> number;
  };
  const Case cases[] = {{23, std::nullopt}, {24, 1},  {25, 1},  {31, 1},
                        {32, 2},            {358, 42}, {359, 42}, {360, std::nullopt},
                        {-5, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    EXPECT_EQ(patterns::NumberAtRow(c.y), c.number);
  }
}

TEST(PatternsBands, IndicatedNumberIsThreeCharacters) {
  EXPECT_EQ(patterns::IndicatedNumberText(7), " 7 ");
  EXPECT_EQ(patterns::IndicatedNumberText(10), "10 ");
  EXPECT_EQ(patterns::IndicatedNumberText(42), "42 ");
}

// The matrix area in client coordinates: columns 8..629, the bands of 1..42.
constexpr int kLeft = 8, kRight = 630, kFirstBand = 24, kLastBand = 360;

class PatternsWindowTest : public testing::AppTest {
 protected:
  platform::Window* open() {
    press(main_, cmd::Patterns);
    platform::Window* window = focused();
    EXPECT_EQ(window->title(), "Patterns");
    return window;
  }
  // A press as the mouse delivers it: screen coordinates of the client point.
  void click(platform::Window* window, int x, int y) {
    const platform::Point o = window->clientOrigin();
    for (auto type : {platform::InputEvent::Type::MouseDown, platform::InputEvent::Type::MouseUp}) {
      platform::InputEvent e;
      e.type = type;
      e.position = {o.x + x, o.y + y};
      system().handleInput(e);
    }
    settle();
  }
  std::vector<platform::Color> indicatedPixels(platform::Window* window) {
    const platform::Point o = window->clientOrigin();
    std::vector<platform::Color> pixels;
    for (int y = 5; y < 21; ++y) {
      for (int x = 604; x < 634; ++x) pixels.push_back(system().screen().pixel(o.x + x, o.y + y));
    }
    return pixels;
  }
};

TEST_F(PatternsWindowTest, PaintDrawsFrameAxisAndCaptionsThenTheMatrix) {
  trace_.clear();
  open();
  const auto lines = testing::SplitLines(trace_.text());
  const auto paint =
      std::find(lines.begin(), lines.end(), "begin paint \"Patterns\" 0 0 638 440 erase");
  ASSERT_NE(paint, lines.end()) << trace_.text();
  ASSERT_GT(lines.end() - paint, 215);
  EXPECT_EQ(paint[1], "outline 1 1 636 438 3 #7F00FF");
  EXPECT_EQ(paint[2], "line 8 363 8 369 solid 1 #7F0000");
  EXPECT_EQ(paint[209], "line 629 363 629 369 solid 1 #7F0000");
  const std::vector<std::string> captions(paint + 210, paint + 215);
  EXPECT_EQ(captions, (std::vector<std::string>{
                          "text 7 373 #00007F #C0C0C0 \"<-Two Years Back\"",
                          "text 569 373 #00007F #C0C0C0 \"Present->\"",
                          "text 270 373 #0000FF #C0C0C0 \"Two Year Draws\"",
                          "text 480 5 #7F0000 #C0C0C0 \"Indicated Number:\"",
                          "begin dc \"Patterns\""}));
  const auto redraws = MatrixRedraws(trace_.text());
  ASSERT_EQ(redraws.size(), 1u);
  EXPECT_EQ(redraws[0].front(), IndicatedText(" 1 "));
}

TEST_F(PatternsWindowTest, MarksOfTheTestedNumberAreYellowAndFollowTheSelection) {
  platform::Window* window = open();
  for (int number : {7, 42, 7}) {
    SCOPED_TRACE(number);
    trace_.clear();
    click(window, 300, 8 * number + 20);
    EXPECT_EQ(TestedNumber, number);
    const auto redraws = MatrixRedraws(trace_.text());
    ASSERT_EQ(redraws.size(), 1u);
    const auto& redraw = redraws[0];
    EXPECT_EQ(Starting(redraw, "box ").size(), 1248u);
    int yellow = 0;
    for (int r = 1; r <= kNewestRow; ++r) {
      for (int k = 1; k <= kNumbersPerDraw; ++k) {
        const int n = RecentDraws[r][k];
        yellow += n == number;
        EXPECT_TRUE(Contains(redraw, Mark(r, n, n == number ? "#FFFF00" : "#7F007F")))
            << "row " << r << ", number " << n;
      }
    }
    EXPECT_GT(yellow, 0);
    EXPECT_EQ(std::count_if(redraw.begin(), redraw.end(),
                            [](const std::string& l) { return l.ends_with(" 1 #FFFF00"); }),
              yellow);
  }
}

// The marks are traced as boxes but drawn by number: every pixel of the matrix is the
// colour of the mark over it, or the background between marks, also after a press
// has recoloured them.
TEST_F(PatternsWindowTest, MarksArePaintedWhereTheirBoxesAre) {
  testing::PutDraw(RecentDraws, 1, {1, 2, 3, 40, 41, 42});
  testing::PutDraw(RecentDraws, 2, {1, 7, 8, 9, 10, 11});
  platform::Window* window = open();
  for (int tested : {1, 7}) {
    SCOPED_TRACE(tested);
    click(window, 300, 8 * tested + 20);
    std::vector<std::vector<platform::Color>> expected(kLastBand, std::vector<platform::Color>(kRight, palette::LightGrey));
    for (int r = 1; r <= kNewestRow; ++r) {
      for (int k = 1; k <= kNumbersPerDraw; ++k) {
        const int n = RecentDraws[r][k];
        for (int y = patterns::MarkTop(n); y < patterns::MarkTop(n) + 6; ++y)
          expected[y][patterns::Column(r)] = n == tested ? palette::Yellow : palette::Purple;
      }
    }
    const platform::Point o = window->clientOrigin();
    int wrong = 0;
    for (int y = kFirstBand; y < kLastBand; ++y) {
      for (int x = kLeft; x < kRight; ++x) {
        if (system().screen().pixel(o.x + x, o.y + y) == expected[y][x]) continue;
        if (++wrong == 1) ADD_FAILURE() << "first wrong pixel at " << x << ", " << y;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(PatternsWindowTest, IndicatedNumberLeavesNoStaleDigit) {
  platform::Window* window = open();
  click(window, 300, 8 * 7 + 20);
  const auto sevenFirst = indicatedPixels(window);
  trace_.clear();
  click(window, 300, 359);
  const auto fortyTwo = indicatedPixels(window);
  EXPECT_EQ(MatrixRedraws(trace_.text()).at(0).front(), IndicatedText("42 "));
  trace_.clear();
  click(window, 300, 8 * 7 + 20);
  EXPECT_EQ(MatrixRedraws(trace_.text()).at(0).front(), IndicatedText(" 7 "));
  EXPECT_NE(fortyTwo, sevenFirst);
  EXPECT_EQ(indicatedPixels(window), sevenFirst);
}

TEST_F(PatternsWindowTest, PressesOutsideTheBandsChangeNothing) {
  platform::Window* window = open();
  click(window, 300, 100);  // number 10
  for (int y : {23, 360, 390}) {
    SCOPED_TRACE(y);
    trace_.clear();
    click(window, 300, y);
    EXPECT_EQ(TestedNumber, 10);
    EXPECT_TRUE(MatrixRedraws(trace_.text()).empty()) << trace_.text();
  }
  // The margins left and right of the columns still select by the row.
  click(window, 0, 24);
  EXPECT_EQ(TestedNumber, 1);
  click(window, 637, 359);
  EXPECT_EQ(TestedNumber, 42);
}

TEST_F(PatternsWindowTest, APressIsAppliedOnce) {
  platform::Window* window = open();
  click(window, 300, 100);
  ASSERT_EQ(TestedNumber, 10);
  // A number button in this mode redraws the matrix instead of repainting.
  trace_.clear();
  press(window, cmd::NumberUp);
  EXPECT_EQ(TestedNumber, 11);
  EXPECT_EQ(MatrixRedraws(trace_.text()).at(0).front(), IndicatedText("11 "));
  EXPECT_EQ(trace_.text().find("begin paint"), std::string::npos);
  window->invalidateAll();
  settle();
  EXPECT_EQ(TestedNumber, 11);
}

TEST_F(PatternsWindowTest, OldestDrawInTheFirstColumnNewestInTheLast) {
  RecentDraws = testing::NoDraws();  // fewer than 208 draws: the empty rows get no marks
  testing::PutDraw(RecentDraws, 1, {1, 2, 3, 4, 5, 6});
  testing::PutDraw(RecentDraws, kNewestRow, {37, 38, 39, 40, 41, 42});
  TestedNumber = 42;
  trace_.clear();
  open();
  const auto redraws = MatrixRedraws(trace_.text());
  ASSERT_EQ(redraws.size(), 1u);
  const auto marks = Starting(redraws[0], "box ");
  ASSERT_EQ(marks.size(), 12u);
  EXPECT_EQ(marks.front(), "box 8 26 9 32 1 #7F007F");
  EXPECT_EQ(marks.back(), "box 629 354 630 360 1 #FFFF00");
}

// Opens the window, presses in and out of the bands, asks for help, and leaves.
TEST(PatternsReplay, ClicksHelpAndExit) {
  const auto run = testing::RunReplay(
      "button 1005\nstate\nclick 300 72\nstate\nclick 5 359\nstate\nclick 300 23\nstate\n"
      "menu 114\nbutton 1\nstate\nbutton 1013\nstate\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto states = run.states();
  ASSERT_EQ(states.size(), 6u);
  EXPECT_EQ(states[0].number("mode"), 6);
  EXPECT_EQ(states[0].number("period"), 1);
  EXPECT_EQ(states[1].number("tested"), 7);
  EXPECT_EQ(states[2].number("tested"), 42);
  EXPECT_EQ(states[3].number("tested"), 42);
  EXPECT_EQ(states[4].number("mode"), 6);
  EXPECT_EQ(states[5].number("mode"), 0);
  EXPECT_EQ(states[5].number("tested"), 42) << "the selection outlives the window";

  const auto paints = run.blocks("Patterns");
  ASSERT_FALSE(paints.empty());
  EXPECT_EQ(paints[0].begin, "begin paint \"Patterns\" 0 0 638 440 erase");
  const auto redraws = run.blocks("Patterns", "dc");
  // At the end of each paint and for each accepted click; the refused one draws nothing.
  ASSERT_EQ(redraws.size(), paints.size() + 2);
  EXPECT_TRUE(Contains(redraws[1].events, IndicatedText(" 7 ")));
  EXPECT_TRUE(Contains(redraws[2].events, IndicatedText("42 ")));
  EXPECT_TRUE(Contains(run.traceLines(), "dialog \"DIALOG_6\""));
  EXPECT_TRUE(Contains(run.traceLines(), "close \"Patterns\""));
}

}  // namespace
}  // namespace lotto

// The four windows as a user meets them: opened from the main window, driven by
// their buttons and clicks, through the replay program. (Opening and leaving every
// window is walked over the catalog in the shell's tests.)

#include <gtest/gtest.h>

#include <string>

#include "selection_scripts.h"
#include "support/replay_harness.h"

namespace lotto {
namespace {

using testing::HasEvent;
using testing::RunReplay;
using testing::TracedBlock;

TEST(FrequencyAnalyzerWindow, PeriodButtonRepaintsTheChartArea) {
  const auto run = RunReplay("button 1000\nbutton 721\nstate\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.states().at(0).number("period"), 5);
  const auto paints = run.blocks("Frequency Analyzer");
  ASSERT_GE(paints.size(), 2u);
  EXPECT_EQ(paints.back().begin, "begin paint \"Frequency Analyzer\" 3 3 637 394 noerase");
  EXPECT_TRUE(HasEvent(paints.back(),
                       "text 450 5 #7F0000 #C0C0C0 \"Past 6 Weeks - 12 Draws\""));
}

TEST(RegressionWindow, NumberButtonsWrapAndRepaint) {
  const auto run = RunReplay("button 1001\nbutton 1015\nstate\nbutton 1016\nstate\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto states = run.states();
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0].number("tested"), 42);
  EXPECT_EQ(states[1].number("tested"), 1);
  const auto paints = run.blocks("Regression Analyzer");
  ASSERT_GE(paints.size(), 3u);
  EXPECT_TRUE(HasEvent(paints[paints.size() - 2], "text 610 3 #FFFF00 #C0C0C0 \"42\""));
  EXPECT_TRUE(HasEvent(paints.back(), "text 610 3 #FFFF00 #C0C0C0 \" 1\""));
}

TEST(ConjunctionAnalyzerWindow, ClicksSelectWithinTheirBounds) {
  struct Case {
    int x, y;
    int tested;  // after the click; 7 when the click changes nothing
  };
  const Case cases[] = {
      {60, 200, 1}, {605, 200, 42}, {60, 31, 1}, {605, 392, 42},
      {59, 200, 7}, {606, 200, 7},  {300, 30, 7}, {300, 393, 7},
      {20, 200, 7},  // a column left of number 1's would read as -2 if it were kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
    // Number 7 comes from the Regression Analyzer's menu; no window resets it. The
    // period button afterwards repaints, which must not apply a refused press.
    const auto run = RunReplay("button 1001\nmenu 607\nbutton 1013\nbutton 1002\nclick " +
                               std::to_string(c.x) + " " + std::to_string(c.y) +
                               "\nstate\nbutton 718\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto states = run.states();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].number("tested"), c.tested);
    EXPECT_EQ(states[1].number("tested"), c.tested);
    const auto paints = run.blocks("Conjunction Analyzer");
    // An accepted click repaints the chart area; any other press draws nothing.
    EXPECT_EQ(paints.size(), c.tested == 7 ? 2u : 3u);
  }
}

TEST(ConjunctionAnalyzerWindow, SelectedNumberStaysThroughPeriodChanges) {
  // 13 x 20 + 60 is the first column of number 21.
  const auto run = RunReplay("button 1002\nclick 320 200\nbutton 719\nstate\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.states().at(0).number("tested"), 21);
  const auto paints = run.blocks("Conjunction Analyzer");
  ASSERT_GE(paints.size(), 3u);
  const TracedBlock& last = paints.back();
  EXPECT_TRUE(HasEvent(last, "text 480 5 #FFFF00 #C0C0C0 \"21\""));
  EXPECT_TRUE(HasEvent(last, "text 323 363 #FFFF00 #C0C0C0 \"2\""));
  EXPECT_TRUE(HasEvent(last, "text 230 5 #7F0000 #C0C0C0 \"Past 6 Months - 52 Draws\""));
}

}  // namespace
}  // namespace lotto

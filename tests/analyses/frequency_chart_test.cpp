// Frequency Chart: the chart as the replay tool paints it.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "selection_scripts.h"
#include "support/replay_harness.h"

namespace lotto {
namespace {

using testing::HasEvent;
using testing::RunReplay;
using testing::TextEvent;

constexpr const char* kPurple = "#7F007F";

// The chart's paint at the draws chosen by each script, in order.
std::vector<testing::TracedBlock> ChartsAt(const std::vector<std::string>& choices) {
  std::string script = "button 1004\n";
  for (const std::string& choice : choices) script += choice + "button 1020\nbutton 1017\n";
  const auto run = RunReplay(script);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return run.blocks("Frequency Chart");
}

std::vector<std::string> Labels(const testing::TracedBlock& block) {
  std::vector<std::string> labels;
  for (const std::string& e : block.events) {
    if (e.rfind("text 3 ", 0) == 0) labels.push_back(e);
  }
  return labels;
}

TEST(FrequencyChartPaint, AtTheFirstDrawOnlyItsSixNumbersRise) {
  const auto charts = ChartsAt({"button 1025\n", "button 1022\n"});
  ASSERT_EQ(charts.size(), 2u);
  const auto& first = charts[0];
  EXPECT_EQ(Labels(first), (std::vector<std::string>{TextEvent(3, 16, kPurple, "   1"),
                                                     TextEvent(3, 355, kPurple, "   0")}));
  EXPECT_TRUE(HasEvent(first, "line 35 24 39 24 solid 1 #7F007F"));
  const std::set<int> drawn = {9, 11, 19, 22, 29, 42};
  for (int n = 1; n <= 42; ++n) {
    SCOPED_TRACE(n);
    const std::string x = std::to_string(13 * n + 54);
    const bool rises = drawn.count(n) == 1;
    EXPECT_TRUE(HasEvent(first, "line " + x + " 355 " + x + (rises ? " 24" : " 356") + " solid 3 #7F007F"));
    EXPECT_EQ(HasEvent(first, "line 41 24 " + x + " 24 dot 1 #FF00FF"), rises);
  }
  EXPECT_TRUE(HasEvent(first, TextEvent(51, 415, "#0000FF", "Wednesday March  1, 1995      (1 Draw)")));
  EXPECT_TRUE(HasEvent(charts[1], TextEvent(51, 415, "#0000FF", "Saturday March  4, 1995       (2 Draws)")));
}

TEST(FrequencyChartPaint, AtTheNewestDrawTheCountsRunFrom20To37) {
  const auto charts = ChartsAt({""});
  ASSERT_EQ(charts.size(), 1u);
  const auto& chart = charts[0];
  std::vector<std::string> expected;
  double sum = 0;
  for (int value = 21; value <= 37; ++value) {
    sum += 331.0 / 17;
    expected.push_back(TextEvent(3, 347 - static_cast<int>(sum), kPurple, (value < 100 ? "  " : " ") + std::to_string(value)));
  }
  expected.push_back(TextEvent(3, 355, kPurple, "  20"));
  EXPECT_EQ(Labels(chart), expected);
  EXPECT_TRUE(HasEvent(chart, TextEvent(51, 415, "#0000FF", "Wednesday February 26, 1997   (209 Draws)")));
  // The most drawn numbers reach the top of the scale, the least drawn are stubs.
  int atTop = 0, stubs = 0;
  for (int n = 1; n <= 42; ++n) {
    const std::string bar = "line " + std::to_string(13 * n + 54) + " 355 " + std::to_string(13 * n + 54);
    atTop += HasEvent(chart, bar + " 24 solid 3 #7F007F");
    stubs += HasEvent(chart, bar + " 356 solid 3 #7F007F");
  }
  EXPECT_GE(atTop, 1);
  EXPECT_GE(stubs, 1);
}

}  // namespace
}  // namespace lotto

// The Trend Graph's line, its draw count and its end date.

#include <gtest/gtest.h>

#include <vector>

#include "figures/trend.h"

namespace lotto {
namespace {

TEST(TrendGraphFigures, DrawCountText) {
  struct Case {
    int span;
    const char* text;
  };
  const Case cases[] = {{1, "1 Draw"},       {2, "2  Draws"},   {209, "209  Draws"},
                        {600, "600  Draws"}, {601, "600  Draws"}, {9362, "600  Draws"}};
  for (const Case& c : cases) EXPECT_EQ(TrendDrawCount(c.span), c.text) << c.span;
}

TEST(TrendGraphFigures, TheLineRisesSixForADrawAndFallsOneForAMiss) {
  const std::vector<DrawRecord> archive = {
      {1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {1, 8, 9, 10, 11, 12}, {2, 3, 4, 5, 6, 7}};
  struct Case {
    int start, number;
    std::vector<platform::Point> line;
  };
  const std::vector<Case> cases = {
      {0, 1, {{8, 214}, {9, 215}, {10, 209}, {11, 210}}},
      {1, 1, {{8, 221}, {9, 215}, {10, 216}}},
      {0, 42, {{8, 221}, {9, 222}, {10, 223}, {11, 224}}},  // never drawn: falls straight
      {3, 7, {{8, 214}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << c.start << ", number " << c.number);
    const TrendFigures f = ComputeTrendFigures(archive, c.start, c.number);
    EXPECT_EQ(f.span, 4 - c.start);
    EXPECT_EQ(f.lastDraw, 3);
    EXPECT_EQ(f.line, c.line);
  }
}

// The number found in each of the six places and missed beside its neighbours, in
// draws whose other numbers are one more or one less (where a byte-wise search could
// borrow a false match), and numbers no draw can hold.
TEST(TrendGraphFigures, ADrawHoldsTheNumberInAnyPlaceAndNoOther) {
  for (int number : {1, 2, 41, 42, 128, 255}) {
    for (int place = 0; place < 6; ++place) {
      DrawRecord holding{};
      DrawRecord missing{};
      for (int i = 0; i < 6; ++i) {
        holding[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i == place ? number : number ^ 1);
        missing[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i == place ? number - 1 : number + 1);
      }
      SCOPED_TRACE(::testing::Message() << "number " << number << " in place " << place);
      const std::vector<DrawRecord> draws{holding, missing};
      EXPECT_EQ(ComputeTrendFigures(draws, 0, number).line, (std::vector<platform::Point>{{8, 214}, {9, 215}}));
      // A draw read together with the first numbers of the one after it holds none of them.
      const std::vector<DrawRecord> missedThenHeld{missing, holding};
      EXPECT_EQ(ComputeTrendFigures(missedThenHeld, 0, number).line,
                (std::vector<platform::Point>{{8, 221}, {9, 215}}));
    }
  }
  const std::vector<DrawRecord> draws{{0, 1, 2, 3, 4, 5}};
  for (int number : {-1, 256, 1 << 16})
    EXPECT_EQ(ComputeTrendFigures(draws, 0, number).line, (std::vector<platform::Point>{{8, 221}})) << number;
}

TEST(TrendGraphFigures, AtMost600DrawsAreShown) {
  std::vector<DrawRecord> archive(9362, DrawRecord{1, 2, 3, 4, 5, 6});
  struct Case {
    int start, span, lastDraw;
  };
  const Case cases[] = {{0, 9362, 599}, {8761, 601, 9360}, {8762, 600, 9361}, {9361, 1, 9361}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    const TrendFigures f = ComputeTrendFigures(archive, c.start, 1);
    EXPECT_EQ(f.span, c.span);
    EXPECT_EQ(f.lastDraw, c.lastDraw);
    ASSERT_EQ(f.line.size(), static_cast<std::size_t>(c.lastDraw - c.start + 1));
    EXPECT_EQ(f.line.back().x, 7 + static_cast<int>(f.line.size()));
  }
}

TEST(TrendGraphFigures, EndDateHasTwoSpacesAfterTheWeekday) {
  EXPECT_EQ(TrendEndDate(208), "Wednesday  February 26, 1997");
  EXPECT_EQ(TrendEndDate(1), "Saturday  March  4, 1995");
}

}  // namespace
}  // namespace lotto

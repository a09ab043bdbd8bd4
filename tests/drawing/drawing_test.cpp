#include "shell/drawing.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>
#include <memory>

#include "resources/palette.h"

namespace lotto {
namespace {

using platform::Brush;
using platform::Framebuffer;
using platform::Pen;
using platform::Rect;
using platform::Region;
using platform::StringTrace;

const platform::Font& font() {
  static const std::unique_ptr<platform::Font> f = platform::Font::load();
  return *f;
}

constexpr Color kPaper{10, 20, 30};

struct Canvas {
  Framebuffer fb;
  StringTrace trace;
  Canvas() { fb.fill(fb.bounds(), kPaper); }
  DeviceContext dc() { return DeviceContext(fb, font(), {0, 0}, Region(fb.bounds()), &trace); }
};

TEST(Drawing, EachOperationIsOneTraceEventAndLeavesTheContextAsItWas) {
  Canvas c;
  DeviceContext dc = c.dc();
  const Pen pen{PenStyle::Solid, 7, {1, 1, 1}};
  const Brush brush{{2, 2, 2}};
  dc.selectPen(pen);
  dc.selectBrush(brush);
  DrawLine(dc, 1, 2, 300, 4, PenStyle::Dot, 1, palette::Blue);
  DrawFramedBox(dc, 3, 3, 637, 394, 2, palette::Black);
  DrawFramedBox(dc, 9, 9, 10, 15, 1, palette::Yellow);
  DrawOutline(dc, -5, 6, 7, 8, 0, palette::DarkRed);
  WriteText(dc, 5, 6, "A \"q\"");
  EXPECT_EQ(c.trace.text(),
            "line 1 2 300 4 dot 1 #0000FF\n"
            "box 3 3 637 394 2 #000000\n"
            "box 9 9 10 15 1 #FFFF00\n"
            "outline -5 6 7 8 0 #7F0000\n"
            "text 5 6 #000000 #FFFFFF \"A \\\"q\\\"\"\n");
  EXPECT_EQ(dc.pen(), pen);
  EXPECT_EQ(dc.brush(), brush);
  EXPECT_TRUE(dc.tracing());
}

TEST(Drawing, OperationsDrawWhatTheirPrimitivesDraw) {
  Canvas ops, direct;
  {
    DeviceContext dc = ops.dc();
    DrawFramedBox(dc, 10, 10, 200, 100, 3, palette::Red);
    DrawLine(dc, 20, 20, 150, 90, PenStyle::Solid, 2, palette::Green);
    DrawOutline(dc, 30, 30, 60, 50, 1, palette::Blue);
  }
  {
    DeviceContext dc = direct.dc();
    dc.selectPen({PenStyle::Solid, 3, palette::Red});
    dc.selectBrush({palette::LightGrey});
    dc.rectangle(10, 10, 200, 100);
    dc.selectPen({PenStyle::Solid, 2, palette::Green});
    dc.moveTo(20, 20);
    dc.lineTo(150, 90);
    dc.selectPen({PenStyle::Solid, 1, palette::Blue});
    dc.moveTo(30, 30);
    dc.lineTo(60, 30);
    dc.lineTo(60, 50);
    dc.lineTo(30, 50);
    dc.lineTo(30, 30);
  }
  EXPECT_TRUE(ops.fb == direct.fb);
  // The outline closes: all four corners of (30,30)-(60,50) are drawn.
  for (auto [x, y] : {std::pair{30, 30}, {60, 30}, {60, 50}, {30, 50}})
    EXPECT_EQ(ops.fb.pixel(x, y), palette::Blue) << x << "," << y;
  EXPECT_EQ(ops.fb.pixel(100, 60), palette::LightGrey);  // the box's fill
  EXPECT_EQ(ops.fb.pixel(199, 99), palette::Red);        // its border, right/bottom exclusive
  EXPECT_EQ(ops.fb.pixel(201, 101), kPaper);
}

// A comb of bars in one call: the lines DrawLine draws one by one, each traced as its
// own event, and the context left as it was.
TEST(Drawing, VerticalLinesDrawAndTraceWhatTheirLinesDo) {
  const std::vector<int> xs{9, 12, 30, 633, 21};
  Canvas comb, each;
  {
    DeviceContext dc = comb.dc();
    dc.selectPen({PenStyle::Dot, 5, palette::Red});
    DrawVerticalLines(dc, xs, 365, 95, PenStyle::Solid, 2, palette::Purple);
    EXPECT_EQ(dc.pen(), (Pen{PenStyle::Dot, 5, palette::Red}));
  }
  {
    DeviceContext dc = each.dc();
    for (const int x : xs) DrawLine(dc, x, 365, x, 95, PenStyle::Solid, 2, palette::Purple);
  }
  EXPECT_TRUE(comb.fb == each.fb);
  EXPECT_EQ(comb.trace.text(), each.trace.text());
  EXPECT_NE(comb.trace.text().find("line 633 365 633 95 solid 2 #7F007F\n"), std::string::npos);
}

// The narrow boxes of a one-pixel pen (the charts' marks) take a shorter way: the
// same pixels as the rectangle they stand for, border to the edge of the screen.
TEST(Drawing, NarrowFramedBoxesDrawWhatTheirRectangleDraws) {
  struct Box {
    int left, top, right, bottom, width;
  };
  const Box boxes[] = {
      {40, 50, 41, 56, 1},   {60, 50, 62, 90, 1},   {80, 50, 83, 90, 1},    {100, 50, 104, 54, 1},
      {120, 50, 160, 52, 1}, {120, 60, 160, 63, 1}, {170, 50, 171, 51, 1},  {180, 50, 180, 56, 1},
      {190, 56, 191, 50, 1}, {-3, 70, 1, 72, 1},    {638, 70, 645, 72, 1},  {200, -4, 201, 2, 1},
      {210, 478, 212, 490, 1}, {220, 50, 222, 90, 2}, {230, 50, 234, 90, 0},
  };
  for (const Box& box : boxes) {
    Canvas ops, direct;
    {
      DeviceContext dc = ops.dc();
      DrawFramedBox(dc, box.left, box.top, box.right, box.bottom, box.width, palette::Purple);
    }
    {
      DeviceContext dc = direct.dc();
      dc.selectPen({PenStyle::Solid, box.width, palette::Purple});
      dc.selectBrush({palette::LightGrey});
      dc.rectangle(box.left, box.top, box.right, box.bottom);
    }
    EXPECT_TRUE(ops.fb == direct.fb) << box.left << ' ' << box.top << ' ' << box.right << ' '
                                     << box.bottom << ' ' << box.width;
  }
}

TEST(NumberTexts, IntegersRightAlignedNeverCut) {
  struct Case {
    long value;
    int width;
    const char* text;
  };
  const Case cases[] = {{7, 3, "  7"}, {-7, 3, " -7"}, {1234, 2, "1234"},
                        {0, 1, "0"},   {42, 0, "42"},  {5, -3, "5"}};
  for (const Case& c : cases) EXPECT_EQ(RightAligned(c.value, c.width), c.text) << c.value;
}

TEST(NumberTexts, RealsInFixedPointRoundedToNearest) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {3.14159, 2, "3.14"}, {2.675, 1, "2.7"},      {0.125, 0, "0"},     {0.5001, 0, "1"},
      {-0.25, 3, "-0.250"}, {-1.96, 1, "-2.0"},     {1e6, 2, "1000000.00"},
      {0.999, 2, "1.00"},   {12.5, -1, "12"},       {-0.004, 2, "-0.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(FixedPoint(c.value, c.decimals), c.text) << c.value;
  EXPECT_EQ(FixedPoint(1e300, 2).size(), 304u);  // long results are not cut
}

// Short texts and long ones are made two ways; both must be printf's digits, also for
// ties, tiny and huge values, signed zeros and the values that are not numbers.
TEST(NumberTexts, RealsAreWrittenAsPrintfWritesThem) {
  std::mt19937_64 random(42);
  std::vector<double> values = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 0.375, 1e-300, -1e-5, 123456789.125,
                                1e20, -1e40, 1e300, std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                                -std::numeric_limits<double>::quiet_NaN()};
  for (int i = 0; i < 2000; ++i) {
    values.push_back(std::bit_cast<double>(random()));  // any bit pattern, every exponent
    values.push_back(static_cast<double>(random() % 2000001) / 1000.0 - 1000.0);  // chart-sized figures
  }
  for (const double value : values) {
    for (int decimals = 0; decimals <= 40; decimals += decimals < 6 ? 1 : 17) {
      std::vector<char> expected(static_cast<size_t>(std::snprintf(nullptr, 0, "%.*f", decimals, value)) + 1);
      std::snprintf(expected.data(), expected.size(), "%.*f", decimals, value);
      ASSERT_EQ(FixedPoint(value, decimals), expected.data()) << value << " with " << decimals << " decimals";
    }
  }
}

TEST(NumberTexts, PadLeftAddsSingleSpacesInFront) {
  EXPECT_EQ(PadLeft("ab", 5), "   ab");
  EXPECT_EQ(PadLeft("abcdef", 5), "abcdef");
  EXPECT_EQ(PadLeft("", 2), "  ");
  EXPECT_EQ(PadLeft("x", -4), "x");
}

}  // namespace
}  // namespace lotto

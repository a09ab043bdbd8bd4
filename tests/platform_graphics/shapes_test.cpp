#include <gtest/gtest.h>

#include <algorithm>

#include "test_screen.h"

namespace platform {
namespace {

using testing::kInk;
using testing::kPaper;
using testing::Screen;

constexpr Color kFill{0, 200, 0};

TEST(Rectangle, FillsRightAndBottomExclusiveWithThePenOnTheBorder) {
  Screen s;
  DeviceContext dc = s.dc();
  dc.selectPen({PenStyle::Solid, 1, kInk});
  dc.selectBrush({kFill});
  dc.rectangle(10, 10, 20, 15);
  EXPECT_TRUE(s.untouchedOutside({10, 10, 20, 15}));
  EXPECT_EQ(s.count({11, 11, 19, 14}, kFill), 8 * 3);  // inside the border
  for (int x = 10; x < 20; ++x) {
    EXPECT_EQ(s.fb.pixel(x, 10), kInk) << x;
    EXPECT_EQ(s.fb.pixel(x, 14), kInk) << x;
  }
  for (int y = 10; y < 15; ++y) {
    EXPECT_EQ(s.fb.pixel(10, y), kInk) << y;
    EXPECT_EQ(s.fb.pixel(19, y), kInk) << y;
  }
}

TEST(Rectangle, WidePenStraddlesTheBorder) {
  Screen s;
  DeviceContext dc = s.dc();
  dc.selectPen({PenStyle::Solid, 3, kInk});
  dc.selectBrush({kFill});
  dc.rectangle(10, 10, 20, 16);
  // Border pixels 10..19 x 10..15, each widened by one on both sides.
  EXPECT_TRUE(s.untouchedOutside({9, 9, 21, 17}));
  EXPECT_EQ(s.count({9, 9, 21, 17}, kInk), 12 * 8 - 6 * 2);
  EXPECT_EQ(s.count({12, 12, 18, 14}, kFill), 6 * 2);
}

TEST(Rectangle, DottedBorderKeepsItsPatternRoundTheCorners) {
  Screen s;
  DeviceContext dc = s.dc();
  dc.selectPen({PenStyle::Dot, 1, kInk});
  dc.selectBrush({kFill});
  dc.rectangle(0, 0, 4, 3);  // border path of 10 pixels: 5 on, 5 off
  EXPECT_EQ(s.count({0, 0, 4, 3}, kInk), 5);
  EXPECT_EQ(s.fb.pixel(0, 0), kInk);
  EXPECT_EQ(s.fb.pixel(1, 0), kFill);
}

// Every small size with solid pens of several widths, through a clip with a hole,
// against a model that fills the whole box with the brush and then stamps the pen's
// square on every border pixel.
TEST(Rectangle, MatchesBrushThenPenSquaresOnEveryBorderPixel) {
  constexpr int kSide = 60;  // the boxes and their pens stay well inside
  Region clip(Rect{0, 0, 640, 480});
  clip.subtract(Rect{13, 13, 15, 40});
  for (int width : {1, 2, 3, 4, 6}) {
    for (int w = 1; w <= 9; ++w) {
      for (int h = 1; h <= 9; ++h) {
        SCOPED_TRACE(::testing::Message() << "pen " << width << ", box " << w << " x " << h);
        Screen drawn(kSide, kSide), model(kSide, kSide);
        DeviceContext dc = drawn.dc({0, 0}, clip);
        dc.selectPen({PenStyle::Solid, width, kInk});
        dc.selectBrush({kFill});
        dc.rectangle(10, 10, 10 + w, 10 + h);
        Framebuffer full(kSide, kSide);
        full.fill(full.bounds(), kPaper);
        full.fill({10, 10, 10 + w, 10 + h}, kFill);
        for (int y = 10; y < 10 + h; ++y)
          for (int x = 10; x < 10 + w; ++x)
            if (x == 10 || y == 10 || x == 9 + w || y == 9 + h)
              full.fill({x - width / 2, y - width / 2, x - width / 2 + width, y - width / 2 + width}, kInk);
        for (int y = 0; y < kSide; ++y)
          for (int x = 0; x < kSide; ++x)
            if (clip.contains({x, y})) model.fb.fill({x, y, x + 1, y + 1}, full.pixel(x, y));
        EXPECT_TRUE(drawn.fb == model.fb);
      }
    }
  }
}

// A rectangle with part of its inside left unfilled is the whole rectangle with the
// brush's pixels there left as they were: its pen is drawn over it all the same.
TEST(Rectangle, LeavesTheBrushOutOfWhatIsLeftUnfilled) {
  Region clip(Rect{0, 0, 640, 480});
  clip.subtract(Rect{60, 45, 70, 60});
  const Rect unfilledCases[] = {
      {30, 30, 80, 70},    // inside the pen's sides
      {5, 40, 200, 50},    // across both side pens and out
      {20, 20, 102, 82},   // the whole box
      {90, 10, 140, 100},  // over the right side only
      {300, 300, 310, 310},  // outside the box
      {40, 40, 40, 60},    // empty
  };
  for (int width : {1, 3}) {
    for (const Rect& unfilled : unfilledCases) {
      SCOPED_TRACE(::testing::Message() << "pen " << width << ", unfilled " << unfilled.left << "," << unfilled.top
                                        << "-" << unfilled.right << "," << unfilled.bottom);
      Screen whole, holed;
      for (Screen* s : {&whole, &holed}) {
        DeviceContext dc = s->dc({3, 4}, clip);
        dc.selectPen({PenStyle::Solid, width, kInk});
        dc.selectBrush({kFill});
        if (s == &whole)
          dc.rectangle(20, 20, 102, 82);
        else
          dc.rectangle(20, 20, 102, 82, unfilled);
      }
      const Rect onScreen = unfilled.translated(3, 4);
      for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
          const Color was = whole.fb.pixel(x, y);
          const Color expected = onScreen.contains({x, y}) && was == kFill ? kPaper : was;
          ASSERT_EQ(holed.fb.pixel(x, y), expected) << x << "," << y;
        }
      }
    }
  }
}

TEST(Rectangle, EmptyOrInvertedDrawsNothing) {
  const Rect cases[] = {{10, 10, 10, 20}, {10, 10, 20, 10}, {20, 10, 10, 20}, {10, 20, 20, 10}};
  for (const Rect& r : cases) {
    Screen s;
    DeviceContext dc = s.dc();
    dc.selectPen({PenStyle::Solid, 5, kInk});
    dc.rectangle(r.left, r.top, r.right, r.bottom);
    EXPECT_TRUE(s.untouchedOutside({})) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

TEST(Clipping, ClientCoordinatesAreOffsetAndCutToTheClientArea) {
  Screen s;
  const Rect client{100, 50, 200, 120};
  DeviceContext dc = s.dc({100, 50}, Region(client));
  dc.selectPen({PenStyle::Solid, 1, kInk});
  dc.moveTo(-50, 0);
  dc.lineTo(500, 0);  // client row 0 only, x 0..99
  dc.fillRect({-10, 10, 10, 20}, kFill);
  EXPECT_TRUE(s.untouchedOutside(client));
  EXPECT_EQ(s.count({100, 50, 200, 51}, kInk), 100);
  EXPECT_EQ(s.count(client, kFill), 10 * 10);
  EXPECT_EQ(s.fb.pixel(100, 60), kFill);
  EXPECT_EQ(dc.clipBox(), (Rect{0, 0, 100, 70}));
}

TEST(Clipping, ChildWindowsAndUpdateRegionAreLeftAlone) {
  Screen s;
  Region visible(Rect{0, 0, 300, 200});
  const Rect child{50, 50, 100, 80};
  visible.subtract(child);  // a child window inside the client area
  visible.intersect(Rect{0, 20, 300, 150});  // the update region of a paint
  DeviceContext dc = s.dc({0, 0}, visible);

  dc.selectBrush({kFill});
  dc.selectPen({PenStyle::Solid, 3, kInk});
  dc.rectangle(-10, -10, 400, 400);
  dc.moveTo(0, 65);
  dc.lineTo(299, 65);
  dc.setBkColor(kFill);
  dc.textOut(40, 60, "across the child", 16);
  Bitmap picture{"P", 300, 200, std::vector<Color>(300 * 200, kInk), std::nullopt};
  dc.drawBitmap(picture, 0, 0);

  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x)
      ASSERT_EQ(s.fb.pixel(x, y) == kPaper, !visible.contains({x, y})) << x << "," << y;
  EXPECT_TRUE(s.untouchedOutside({0, 20, 300, 150}));
}

TEST(Bitmap, CopiedUnscaledSkippingTheTransparentColour) {
  Screen s;
  DeviceContext dc = s.dc({10, 10}, Region(Rect{10, 10, 640, 480}));
  const Color a{1, 2, 3}, b{4, 5, 6}, clear{9, 9, 9};
  Bitmap icon{"TQ", 3, 2, {a, clear, b, b, a, clear}, clear};
  dc.drawBitmap(icon, 5, 7);
  EXPECT_EQ(s.fb.pixel(15, 17), a);
  EXPECT_EQ(s.fb.pixel(16, 17), kPaper);
  EXPECT_EQ(s.fb.pixel(17, 17), b);
  EXPECT_EQ(s.fb.pixel(15, 18), b);
  EXPECT_EQ(s.fb.pixel(16, 18), a);
  EXPECT_EQ(s.fb.pixel(17, 18), kPaper);
  EXPECT_TRUE(s.untouchedOutside({15, 17, 18, 19}));
}

}  // namespace
}  // namespace platform

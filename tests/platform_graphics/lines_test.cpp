#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "test_screen.h"

namespace platform {
namespace {

using testing::kInk;
using testing::kPaper;
using testing::Screen;
using V = std::vector<std::string>;

void line(DeviceContext& dc, Point a, Point b, PenStyle style = PenStyle::Solid, int width = 1) {
  dc.selectPen({style, width, kInk});
  dc.moveTo(a.x, a.y);
  dc.lineTo(b.x, b.y);
}

struct LineCase {
  const char* name;
  Point from, to;
  V pixels;
};

TEST(Lines, ThinLinesLeaveOutTheirEndPoint) {
  const LineCase cases[] = {
      {"right", {2, 2}, {6, 2}, {"2,2", "3,2", "4,2", "5,2"}},
      {"left", {6, 2}, {2, 2}, {"3,2", "4,2", "5,2", "6,2"}},
      {"down", {3, 1}, {3, 4}, {"3,1", "3,2", "3,3"}},
      {"up", {3, 4}, {3, 1}, {"3,2", "3,3", "3,4"}},
      {"diagonal", {1, 1}, {4, 4}, {"1,1", "2,2", "3,3"}},
      {"anti-diagonal", {4, 1}, {1, 4}, {"4,1", "3,2", "2,3"}},
      {"shallow", {0, 0}, {6, 2}, {"0,0", "1,0", "2,1", "3,1", "4,1", "5,2"}},
      {"steep", {0, 0}, {1, 4}, {"0,0", "0,1", "1,2", "1,3"}},
      {"one step", {5, 5}, {6, 5}, {"5,5"}},
      {"no length", {5, 5}, {5, 5}, {}},
  };
  for (const LineCase& c : cases) {
    Screen s;
    DeviceContext dc = s.dc();
    line(dc, c.from, c.to);
    EXPECT_EQ(s.inked({0, 0, 10, 10}), c.pixels) << c.name;
    EXPECT_EQ(dc.currentPosition(), c.to) << c.name;
  }
}

TEST(Lines, WidePenIsCentredOnTheLine) {
  struct WideCase {
    int width;
    Rect covered;  // for the horizontal line (10,10)-(20,10)
  };
  const WideCase cases[] = {
      {0, {10, 10, 20, 11}},   // width 0 draws like 1
      {-5, {10, 10, 20, 11}},  // so does a negative width
      {2, {9, 9, 20, 11}},     // the square starts width/2 before the point
      {3, {9, 9, 21, 12}},
      {4, {8, 8, 21, 12}},
  };
  for (const WideCase& c : cases) {
    Screen s;
    DeviceContext dc = s.dc();
    line(dc, {10, 10}, {20, 10}, PenStyle::Solid, c.width);
    const int area = c.covered.width() * c.covered.height();
    EXPECT_EQ(s.count(c.covered, kInk), area) << "width " << c.width;
    EXPECT_TRUE(s.untouchedOutside(c.covered)) << "width " << c.width;
  }
}

// A wide line is the union of the pen's squares over the thin line's points;
// this holds for the stamped narrow pens and the row-by-row very wide ones alike.
TEST(Lines, WideLineIsTheUnionOfSquaresAlongTheThinLine) {
  const Point ends[][2] = {{{100, 100}, {353, 187}}, {{300, 50}, {260, 400}},
                           {{500, 400}, {120, 390}}, {{80, 300}, {81, 120}}};
  for (int width : {2, 5, 17, 40}) {
    for (const auto& e : ends) {
      Screen thin, wide, expected;
      DeviceContext thinDc = thin.dc(), wideDc = wide.dc();
      line(thinDc, e[0], e[1]);
      line(wideDc, e[0], e[1], PenStyle::Solid, width);
      for (int y = 0; y < Framebuffer::kHeight; ++y)
        for (int x = 0; x < Framebuffer::kWidth; ++x)
          if (thin.fb.pixel(x, y) == kInk)
            expected.fb.fill({x - width / 2, y - width / 2, x - width / 2 + width,
                              y - width / 2 + width},
                             kInk);
      EXPECT_TRUE(wide.fb == expected.fb)
          << "width " << width << " from " << e[0].x << "," << e[0].y;
    }
  }
}

TEST(Lines, DottedPenAlternatesSinglePixelsStartingOn) {
  Screen s;
  DeviceContext dc = s.dc();
  line(dc, {2, 2}, {9, 2}, PenStyle::Dot);
  line(dc, {2, 4}, {2, 9}, PenStyle::Dot, 3);  // a wide dotted pen still draws one pixel wide
  EXPECT_EQ(s.inked({0, 0, 12, 12}), (V{"2,2", "4,2", "6,2", "8,2", "2,4", "2,6", "2,8"}));
}

// Horizontal and vertical lines, solid and dotted, through a clip with a hole, against
// a model that stamps every point of the line separately and keeps what the clip holds.
TEST(Lines, AxisLinesMatchThePointByPointModelInAnyClip) {
  Region clip(Rect{0, 0, 640, 480});
  clip.subtract(Rect{100, 100, 140, 141});  // a button-like hole
  clip.subtract(Rect{0, 0, 7, 480});
  struct Case {
    Point from, to;
  };
  const Case cases[] = {
      {{90, 120}, {160, 120}}, {{160, 121}, {90, 121}}, {{120, 90}, {120, 160}},
      {{121, 160}, {121, 91}}, {{-30, 200}, {50, 200}}, {{3, 10}, {3, 30}},
      {{600, 470}, {700, 470}}, {{5, 479}, {5, 400}},
  };
  for (PenStyle style : {PenStyle::Solid, PenStyle::Dot}) {
    for (int width : {1, 2, 3, 5}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (style == PenStyle::Dot ? "dot " : "solid ") << width
                                          << " from " << c.from.x << "," << c.from.y << " to "
                                          << c.to.x << "," << c.to.y);
        Screen drawn, model;
        DeviceContext dc = drawn.dc({0, 0}, clip);
        line(dc, c.from, c.to, style, width);
        const int w = style == PenStyle::Dot ? 1 : width;
        const int steps = std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y));
        const int sx = (c.to.x > c.from.x) - (c.to.x < c.from.x);
        const int sy = (c.to.y > c.from.y) - (c.to.y < c.from.y);
        for (int i = 0; i < steps; ++i) {
          if (style == PenStyle::Dot && i % 2 != 0) continue;
          const int px = c.from.x + i * sx - w / 2, py = c.from.y + i * sy - w / 2;
          for (int y = py; y < py + w; ++y)
            for (int x = px; x < px + w; ++x)
              if (clip.contains({x, y}) && model.fb.bounds().contains({x, y}))
                model.fb.fill({x, y, x + 1, y + 1}, kInk);
        }
        EXPECT_TRUE(drawn.fb == model.fb);
      }
    }
  }
}

// A run of vertical lines in one call draws and traces exactly what the lines drawn
// one by one do, and leaves the pen at the same place.
// Draws with `together` on one context and with `oneByOne` on another, both with the
// pen and from `start`, in client coordinates three and four pixels off the screen's
// across `clip`: they must leave the same pixels, the same trace and the same position.
template <class Together, class OneByOne>
void ExpectSameAsOneByOne(const Region& clip, Pen pen, Point start, Together together, OneByOne oneByOne) {
  Screen joined, each;
  StringTrace joinedTrace, eachTrace;
  DeviceContext joinedDc = joined.dc({3, 4}, clip, &joinedTrace), lineDc = each.dc({3, 4}, clip, &eachTrace);
  for (DeviceContext* dc : {&joinedDc, &lineDc}) {
    dc->selectPen(pen);
    dc->moveTo(start.x, start.y);
  }
  together(joinedDc);
  oneByOne(lineDc);
  EXPECT_TRUE(joined.fb == each.fb);
  EXPECT_EQ(joinedTrace.text(), eachTrace.text());
  EXPECT_EQ(joinedDc.currentPosition(), lineDc.currentPosition());
}

TEST(Lines, VerticalLinesMatchTheLinesDrawnOneByOne) {
  Region clip(Rect{0, 0, 640, 480});
  clip.subtract(Rect{100, 100, 140, 141});
  struct Case {
    int x, count, top, bottom;
  };
  const Case cases[] = {{10, 10, 20, 40}, {95, 20, 90, 150}, {130, 3, 160, 95}, {5, 4, 50, 50},
                        {-3, 6, 0, 5},    {636, 8, 470, 490}, {20, 0, 1, 9},   {20, 1, 1, 9}};
  for (PenStyle style : {PenStyle::Solid, PenStyle::Dot}) {
    for (int width : {1, 2, 3}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (style == PenStyle::Dot ? "dot " : "solid ") << width << " x "
                                          << c.x << " count " << c.count << " rows " << c.top << ".." << c.bottom);
        ExpectSameAsOneByOne(
            clip, {style, width, kInk}, {7, 7},
            [&](DeviceContext& dc) { dc.verticalLines(c.x, c.count, c.top, c.bottom); },
            [&](DeviceContext& dc) {
              for (int i = 0; i < c.count; ++i) {
                dc.moveTo(c.x + i, c.top);
                dc.lineTo(c.x + i, c.bottom);
              }
            });
      }
    }
  }
}

// floor(num / den) for den > 0.
int FloorDiv(int num, int den) { return num / den - (num % den != 0 && num < 0 ? 1 : 0); }

// What a line must draw: the pen's square over each of its points (one per step along
// the longer axis, the other coordinate rounded to nearest, halves up, the end point
// left out), every other point and one pixel wide for a dotted pen, kept where the
// clip and the screen hold it.
void ModelLine(Screen& s, const Region& clip, Point a, Point b, PenStyle style, int width) {
  const int dx = b.x - a.x, dy = b.y - a.y;
  const int n = std::max(std::abs(dx), std::abs(dy));
  const int w = style == PenStyle::Dot ? 1 : std::max(width, 1);
  for (int i = 0; i < n; ++i) {
    if (style == PenStyle::Dot && i % 2 != 0) continue;
    const int px = a.x + FloorDiv(2 * i * dx + n, 2 * n) - w / 2, py = a.y + FloorDiv(2 * i * dy + n, 2 * n) - w / 2;
    for (int y = py; y < py + w; ++y)
      for (int x = px; x < px + w; ++x)
        if (clip.contains({x, y}) && s.fb.bounds().contains({x, y})) s.fb.fill({x, y, x + 1, y + 1}, kInk);
  }
}

// Lines of every direction up to nine steps, and longer ones, with every pen the windows
// use and wider: well inside one clip rectangle (drawn straight to the screen), and
// across the clip's edges and a hole (cut box by box), against the model.
TEST(Lines, LinesMatchThePointByPointModelInsideAndAcrossTheClip) {
  Region clip(Rect{0, 0, 640, 480});
  clip.subtract(Rect{100, 100, 140, 141});  // a button-like hole
  clip.subtract(Rect{0, 0, 7, 480});
  std::vector<Point> steps;
  for (int dy = -9; dy <= 9; ++dy)
    for (int dx = -9; dx <= 9; ++dx) steps.push_back({dx, dy});
  for (const Point& far : {Point{37, 5}, Point{-5, 37}, Point{200, -199}, Point{-600, 13}, Point{9, -300},
                           Point{100, 33}, Point{-100, -34}, Point{64, 63}, Point{30, -29}, Point{-17, 120}})
    steps.push_back(far);
  const Point starts[] = {{320, 300}, {120, 95}, {138, 120}, {8, 200}, {635, 476}, {3, 2}};
  Screen drawn, model;
  DeviceContext dc = drawn.dc({0, 0}, clip);
  struct PenCase {
    PenStyle style;
    int width;
  };
  const PenCase pens[] = {{PenStyle::Solid, 0}, {PenStyle::Solid, 1}, {PenStyle::Solid, 2},  {PenStyle::Solid, 3},
                      {PenStyle::Solid, 4}, {PenStyle::Solid, 5}, {PenStyle::Solid, 16}, {PenStyle::Solid, 17},
                      {PenStyle::Dot, 1},   {PenStyle::Dot, 3}};
  for (const auto [style, width] : pens) {
    for (const Point& start : starts) {
      for (const Point& step : steps) {
        const Point end{start.x + step.x, start.y + step.y};
        line(dc, start, end, style, width);
        ModelLine(model, clip, start, end, style, width);
        // Each line on its own: compared around it, then wiped for the next.
        const int reach = std::max(width, 1);
        const Rect around{std::min(start.x, end.x) - reach, std::min(start.y, end.y) - reach,
                          std::max(start.x, end.x) + reach, std::max(start.y, end.y) + reach};
        bool same = true;
        for (int y = around.top; y < around.bottom; ++y)
          for (int x = around.left; x < around.right; ++x) same = same && drawn.fb.pixel(x, y) == model.fb.pixel(x, y);
        EXPECT_TRUE(same) << (style == PenStyle::Dot ? "dot " : "solid ") << width << " from " << start.x << "," << start.y << " to " << end.x << ","
                          << end.y;
        drawn.fb.fill(around, kPaper);
        model.fb.fill(around, kPaper);
      }
    }
  }
  EXPECT_TRUE(drawn.fb == model.fb);
}

// A path in one call draws and traces what its lines drawn one by one do, whether it
// lies inside one clip rectangle or crosses the clip, and leaves the pen at its end.
TEST(Lines, PolylineMatchesItsLinesDrawnOneByOne) {
  Region clip(Rect{0, 0, 640, 480});
  clip.subtract(Rect{100, 100, 140, 141});
  std::vector<Point> trend;  // the trend line's steps: one across, 1 down or 6 up
  for (int i = 0, y = 220; i < 300; ++i) trend.push_back({8 + i, y += (i * 7919) % 7 == 0 ? -6 : 1});
  struct Case {
    const char* name;
    Point start;
    std::vector<Point> points;
  };
  const Case cases[] = {
      {"trend", {7, 220}, trend},
      {"long and axis lines", {20, 20}, {{300, 40}, {300, 300}, {300, 300}, {10, 290}, {11, 200}}},
      {"through the hole", {90, 90}, {{150, 150}, {90, 150}, {120, 95}}},
      {"off the screen", {600, 400}, {{700, 470}, {620, 500}, {-20, -20}}},
      {"none", {5, 5}, {}},
  };
  for (PenStyle style : {PenStyle::Solid, PenStyle::Dot}) {
    for (int width : {0, 1, 2, 3, 4, 6, 20}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (style == PenStyle::Dot ? "dot " : "solid ") << width << " " << c.name);
        ExpectSameAsOneByOne(
            clip, {style, width, kInk}, c.start, [&](DeviceContext& dc) { dc.polylineTo(c.points); },
            [&](DeviceContext& dc) {
              for (const Point& p : c.points) dc.lineTo(p.x, p.y);
            });
      }
    }
  }
}

// A comb of vertical lines in one call draws and traces exactly what its lines drawn
// one by one do: inside one clip rectangle (row by row), across the clip's hole and
// edges, in any order, repeated, upwards and downwards, and leaves the pen the same.
TEST(Lines, VerticalLinesAtMatchTheLinesDrawnOneByOne) {
  Region clip(Rect{0, 0, 640, 480});
  clip.subtract(Rect{100, 100, 140, 141});
  struct Case {
    std::vector<int> xs;
    int top, bottom;
  };
  const Case cases[] = {
      {{9, 12, 15, 30, 633}, 365, 95}, {{9, 12, 15, 633}, 368, 371}, {{40, 20, 40, 21}, 10, 60},
      {{90, 120, 150}, 90, 150},       {{-2, 5, 638}, 200, 210},     {{300}, 470, 490},
      {{50, 60}, 30, 30},              {{}, 1, 9},
  };
  for (PenStyle style : {PenStyle::Solid, PenStyle::Dot}) {
    for (int width : {0, 1, 2, 3, 4, 7}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (style == PenStyle::Dot ? "dot " : "solid ") << width << " rows "
                                          << c.top << ".." << c.bottom << " lines " << c.xs.size());
        ExpectSameAsOneByOne(
            clip, {style, width, kInk}, {7, 7}, [&](DeviceContext& dc) { dc.verticalLinesAt(c.xs, c.top, c.bottom); },
            [&](DeviceContext& dc) {
              for (const int x : c.xs) {
                dc.moveTo(x, c.top);
                dc.lineTo(x, c.bottom);
              }
            });
      }
    }
  }
}

// A comb over a box filled under it draws and traces what the fill and then the comb
// do: lines inside the box (its rows made once and copied), lines reaching out of it,
// across the clip's hole and edges, on a box partly off the screen, with every pen.
TEST(Lines, FillWithVerticalLinesMatchesTheFillThenTheLines) {
  constexpr Color kGround{0, 200, 0};
  Region clip(Rect{0, 0, 640, 480});
  clip.subtract(Rect{100, 100, 140, 141});
  struct Case {
    Rect box;
    std::vector<int> xs;
    int top, bottom;
  };
  const Case cases[] = {
      {{8, 95, 631, 366}, {48, 54, 114, 603}, 365, 95},  // the lines' rows and columns inside the box
      {{40, 20, 80, 70}, {40, 45, 79}, 30, 60},          // the pen's half reaching out on the left
      {{10, 10, 60, 60}, {20, 30}, 5, 50},               // rows above the box
      {{90, 90, 160, 160}, {95, 120, 150}, 92, 150},     // across the hole
      {{-20, 460, 700, 500}, {-3, 300, 638}, 462, 490},  // off the screen's edges
      {{10, 10, 60, 60}, {}, 20, 30},                    // no lines: the fill alone
      {{10, 10, 60, 60}, {20, 30}, 20, 20},              // lines of no length
      {{10, 10, 10, 60}, {20, 30}, 20, 40},              // an empty box
  };
  for (PenStyle style : {PenStyle::Solid, PenStyle::Dot}) {
    for (int width : {1, 2, 3, 7}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (style == PenStyle::Dot ? "dot " : "solid ") << width << " box "
                                          << c.box.left << "," << c.box.top << " lines " << c.xs.size());
        ExpectSameAsOneByOne(
            clip, {style, width, kInk}, {7, 7},
            [&](DeviceContext& dc) { dc.fillWithVerticalLines(c.box, kGround, c.xs, c.top, c.bottom); },
            [&](DeviceContext& dc) {
              dc.fillRect(c.box, kGround);
              dc.verticalLinesAt(c.xs, c.top, c.bottom);
            });
      }
    }
  }
}

TEST(Lines, FarAwayEndsDrawTheVisiblePartExactly) {
  // The line y = x/2 from far outside: what shows must match a short line on the
  // same path that still reaches past the screen by more than half the pen.
  for (int width : {1, 3, 20}) {
    Screen far, near;
    DeviceContext farDc = far.dc(), nearDc = near.dc();
    line(farDc, {-2000000000, -1000000000}, {2000000000, 1000000000}, PenStyle::Solid, width);
    line(nearDc, {-40, -20}, {720, 360}, PenStyle::Solid, width);
    EXPECT_GE(far.count(far.fb.bounds(), kInk), 640 * width) << width;
    EXPECT_TRUE(far.fb == near.fb) << width;
  }
}

}  // namespace
}  // namespace platform

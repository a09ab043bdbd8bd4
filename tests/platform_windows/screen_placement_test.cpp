// The screen in a desktop window of any size: the largest whole scale that fits,
// centred, and the mouse mapped back through the same placement.

#include "platform/screen_placement.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ScreenPlacement, LargestWholeScaleCentredWithBars) {
  struct Case {
    int width, height;
    int scale;
    Point offset;
  };
  const Case cases[] = {
      {640, 480, 1, {0, 0}},
      {900, 700, 1, {130, 110}},    // not room for two: bars around scale 1
      {1280, 960, 2, {0, 0}},
      {1300, 1000, 2, {10, 20}},
      {2000, 500, 1, {680, 10}},    // the height decides
      {1920, 1440, 3, {0, 0}},
      {600, 400, 1, {0, 0}},        // smaller: the top-left part shows, the rest is cut
      {600, 700, 1, {0, 110}},      // cut on one side only, centred on the other
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const ScreenPlacement p = PlaceScreen(c.width, c.height);
    EXPECT_EQ(p.scale, c.scale);
    EXPECT_EQ(p.offset, c.offset);
    // The picture and the mouse agree: the window's corners of the picture map to
    // the screen's first and last pixels, and one pixel outside to off the screen.
    const Rect r = p.windowRect();
    EXPECT_EQ(p.toScreen({r.left, r.top}), (Point{0, 0}));
    EXPECT_EQ(p.toScreen({r.right - 1, r.bottom - 1}), (Point{639, 479}));
    EXPECT_EQ(p.toScreen({r.right, r.bottom}), (Point{640, 480}));
    if (r.left > 0) {
      EXPECT_EQ(p.toScreen({r.left - 1, r.top}).x, -1);
    }
  }
}

TEST(ScreenPlacement, PointsInsideAScaledPixelMapToIt) {
  const ScreenPlacement p = PlaceScreen(1300, 1000);  // scale 2 at (10, 20)
  EXPECT_EQ(p.toScreen({10 + 250, 20 + 632}), (Point{125, 316}));
  EXPECT_EQ(p.toScreen({10 + 251, 20 + 633}), (Point{125, 316}));
  EXPECT_EQ(p.toScreen({10 + 252, 20 + 633}), (Point{126, 316}));
  EXPECT_EQ(p.toScreen({0, 0}), (Point{-5, -10}));
}

}  // namespace
}  // namespace platform

/*
 * Checks text output, trace lines, extreme drawing arguments and the hand-over of a device
 * context. The drawing tests take a context from a paper-filled Screen, draw through it and then
 * read the framebuffer back, so a pixel that is no longer paper shows where output landed. Text is
 * compared with the glyphs' own bits, traces with exact expected strings. The Screen is declared
 * before its contexts because they draw into its framebuffer.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "../support/temp_folder.h"
#include "test_screen.h"

namespace platform {
namespace {

using testing::ForEachInkPixel;
using testing::kInk;
using testing::kPaper;
using testing::Screen;
using testing::testFont;

// Differs from both paper and ink, so a pixel's colour tells whether it was left alone, filled or
// inked.
constexpr Color kBack{192, 192, 192};

TEST(Text, EveryCellIsOpaqueAndTheCountCutsTheText) {
  const Font& font = testFont();
  const int abWidth = font.textWidth("Ab");
  struct Case {
    int count;
    int width;  // of the opaque box
  };
  // A count of 99 stops at the four characters there are; 0 and -3 give an empty box, so the whole
  // screen must stay paper.
  const Case cases[] = {{2, abWidth}, {99, font.textWidth("Ab c")}, {0, 0}, {-3, 0}};
  for (const Case& c : cases) {
    Screen s;
    DeviceContext dc = s.dc();
    dc.setBkColor(kBack);
    dc.setTextColor(kInk);
    dc.textOut(20, 30, "Ab c", c.count);
    const Rect box{20, 30, 20 + c.width, 30 + Font::kCellHeight};
    EXPECT_TRUE(s.untouchedOutside(box)) << c.count;
    const int area = box.width() * box.height();
    const int ink = s.count(box, kInk);
    // Background and ink together must fill the box, so no paper shows through between the
    // strokes. For an empty box both sides are 0.
    EXPECT_EQ(s.count(box, kBack) + ink, area) << c.count;
    if (c.width > 0) {
      // The sum above would also hold for a box of plain background; this proves that glyphs were
      // drawn.
      EXPECT_GT(ink, 20) << c.count;
    }
    // The last row of the cell is leading.
    EXPECT_EQ(s.count({box.left, box.bottom - 1, box.right, box.bottom}, kInk), 0);
  }
}

TEST(Text, GlyphInkIsDrawnFromTheCache) {
  Screen s;
  DeviceContext dc = s.dc();
  dc.setTextColor(kInk);
  // The background colour is left at its default, since the loop below only asks whether a pixel
  // is ink.
  dc.textOut(0, 0, "W", 1);
  const Font::Glyph& g = testFont().glyph('W');
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      ASSERT_EQ(s.fb.pixel(g.left + x, g.top + y) == kInk, g.bits[y * g.width + x] != 0);
}

// Every character between two neighbours, whole and cut by a clip through its middle,
// against a model: the cells' background, then each glyph's ink from its bits, kept
// inside the text's box and the clip. Ink that reaches into a neighbour's cell (some
// Latin-1 letters have it) stays there; ink that overhangs exactly at a clip edge (the
// box itself as the clip, an edge between two cells) stays inside the clip.
TEST(Text, EveryCharacterMatchesItsBitsBetweenNeighbours) {
  const Font& font = testFont();
  for (int code = 32; code < 256; ++code) {
    const std::string text{'H', static_cast<char>(code), 'j'};
    const int width = font.textWidth(text);
    const Rect box{20, 30, 20 + width, 30 + Font::kCellHeight};
    const int secondCell = box.left + font.glyph('H').advance;
    // In order: no cut; two columns into the middle cell and rows 30 to 36 only; the box itself;
    // the last two cells; the first cell alone.
    for (const Rect clip : {Rect{0, 0, 640, 480}, Rect{0, 0, secondCell + 2, 37}, box,
                            Rect{secondCell, box.top, box.right, box.bottom},
                            Rect{box.left, box.top, secondCell, box.bottom}}) {
      Screen s;
      DeviceContext dc = s.dc({0, 0}, Region(clip));
      dc.setBkColor(kBack);
      dc.setTextColor(kInk);
      dc.textOut(box.left, box.top, text, 3);
      const Rect shown = box.intersected(clip);
      // One flag for each pixel of the box in row order: with the box at (20, 30), pixel (22, 31)
      // has index width + 2. The flags ignore the clip, which is applied when the expected colour
      // is chosen.
      std::vector<bool> inked(static_cast<size_t>(width * Font::kCellHeight), false);
      ForEachInkPixel(text, {box.left, box.top}, [&](Point p) {
        if (box.contains(p)) inked[static_cast<size_t>((p.y - box.top) * width + (p.x - box.left))] = true;
      });
      // Runs one pixel past the box on each side, where paper is expected.
      for (int y = box.top - 1; y <= box.bottom; ++y)
        for (int x = box.left - 1; x <= box.right; ++x) {
          Color expected = kPaper;
          if (shown.contains({x, y}))
            expected = inked[static_cast<size_t>((y - box.top) * width + (x - box.left))] ? kInk : kBack;
          ASSERT_EQ(s.fb.pixel(x, y), expected) << "character " << code << " at " << x << "," << y;
        }
      // Around the box too, as far as any glyph could reach: nothing outside the clip.
      for (int y = box.top - Font::kCellHeight; y < box.bottom + Font::kCellHeight; ++y)
        for (int x = std::max(0, box.left - 16); x < box.right + 16; ++x)
          if (!shown.contains({x, y})) {
            ASSERT_EQ(s.fb.pixel(x, y), kPaper) << "character " << code << " at " << x << "," << y;
          }
    }
  }
}

TEST(Trace, PrimitivesWriteOneExactLineEach) {
  Screen s;
  StringTrace trace;
  DeviceContext dc = s.dc({0, 0}, Region(Rect{0, 0, 50, 50}), &trace);
  // The pen's colour is traced as hex digits, 127, 0, 255 becoming #7F00FF, and its width 0 is
  // written as given.
  dc.selectPen({PenStyle::Dot, 0, {127, 0, 255}});
  dc.moveTo(3, 4);
  dc.lineTo(-700, 90000);  // traced although nothing of it is visible
  dc.selectPen({PenStyle::Solid, 2, {0, 255, 255}});
  // Starts at -700 90000 in the trace: the line before moved the current position although it was
  // out of sight.
  dc.lineTo(5, 6);
  dc.setTextColor({255, 127, 0});
  dc.setBkColor(kBack);
  // The text has ten characters, so a count of 9 drops the exclamation mark. Quotes and
  // backslashes inside it are escaped in the trace.
  dc.textOut(7, 8, "say \"a\\b\"!", 9);
  // A negative count still writes a line, with an empty text.
  dc.textOut(1, 2, "cut", -1);
  dc.drawBitmap(Bitmap{"BITMAP_1", 2, 1, {kInk, kInk}, std::nullopt}, 11, 12);
  dc.rectangle(0, 0, 10, 10);  // not traced: only the program's own operations are
  dc.fillRect({0, 0, 5, 5}, kInk);
  {
    // Silences the context for the length of this block; the end of the scope turns tracing on
    // again.
    DeviceContext::TraceSuspension quiet(dc);
    dc.lineTo(0, 0);
    dc.textOut(0, 0, "hidden", 6);
    EXPECT_FALSE(dc.tracing());
  }
  EXPECT_TRUE(dc.tracing());
  dc.traceEvent("state x=1");
  EXPECT_EQ(trace.text(),
            "lineto 3 4 -700 90000 dot 0 #7F00FF\n"
            "lineto -700 90000 5 6 solid 2 #00FFFF\n"
            "text 7 8 #FF7F00 #C0C0C0 \"say \\\"a\\\\b\\\"\"\n"
            "text 1 2 #FF7F00 #C0C0C0 \"\"\n"
            "bitmap BITMAP_1 11 12 2 1\n"
            "state x=1\n");
}

TEST(Trace, FileTraceWritesLinesAndRefusesAnUnwritablePath) {
  const lotto::testing::TempFolder folder;
  const std::string path = folder.at("trace.txt");
  {
    // The result holds either the open sink or an error text. The message of the assertion below
    // reads the error text only if the assertion fails.
    auto opened = FileTrace::open(path);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<FileTrace>>(opened)) << std::get<std::string>(opened);
    auto& sink = std::get<std::unique_ptr<FileTrace>>(opened);
    sink->write("open \"A\"");
    sink->write("end");
    // Called before the file is read back, so that both lines are expected to be in it.
    EXPECT_EQ(sink->finish(), std::nullopt);
  }
  std::FILE* f = std::fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  char buf[64] = {};
  const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  EXPECT_EQ(std::string(buf, n), "open \"A\"\nend\n");
  const auto refused = FileTrace::open("/nonexistent-dir/trace.txt");
  ASSERT_TRUE(std::holds_alternative<std::string>(refused));
  // Searching backwards from position 0 can only match at the start, so the path prefix is checked
  // and the reason after it is left open.
  EXPECT_EQ(std::get<std::string>(refused).rfind("/nonexistent-dir/trace.txt: ", 0), 0u) << std::get<std::string>(refused);
}

// Nothing may crash or touch pixels outside the clip, whatever the program passes.
TEST(BadInput, AbsurdArgumentsStayInsideTheClip) {
  const Rect client{100, 100, 300, 200};
  struct Case {
    const char* name;
    void (*draw)(DeviceContext&);
  };
  const Case cases[] = {
      {"line across the whole int range",
       [](DeviceContext& dc) {
         dc.moveTo(INT_MIN, INT_MIN);
         // The two ends are 2^32 - 1 apart, more than an int can hold, so differences of
         // coordinates need a wider type.
         dc.lineTo(INT_MAX, INT_MAX);
         dc.moveTo(INT_MAX, INT_MIN);
         dc.lineTo(INT_MIN, INT_MAX);
       }},
      {"huge pen", [](DeviceContext& dc) {
         dc.selectPen({PenStyle::Solid, INT_MAX, kInk});
         dc.moveTo(INT_MIN, 5);
         dc.lineTo(INT_MAX, 7);
         dc.rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
       }},
      {"negative pen", [](DeviceContext& dc) {
         dc.selectPen({PenStyle::Solid, INT_MIN, kInk});
         dc.moveTo(-10, -10);
         dc.lineTo(500, 300);
         dc.rectangle(-5, -5, 1000, 1000);
       }},
      {"dotted far away", [](DeviceContext& dc) {
         dc.selectPen({PenStyle::Dot, 9, kInk});
         dc.moveTo(INT_MIN, 0);
         dc.lineTo(INT_MAX, 1);
         dc.rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
       }},
      {"text at the int limits", [](DeviceContext& dc) {
         // The right and bottom edges of this text lie beyond INT_MAX, and the count far exceeds
         // its four characters.
         dc.textOut(INT_MAX, INT_MAX, "text", INT_MAX);
         dc.textOut(INT_MIN, INT_MIN, "text", INT_MAX);
         dc.textOut(-5, -5, std::string(100000, 'W'), INT_MAX);
       }},
      {"bitmaps", [](DeviceContext& dc) {
         const Bitmap ok{"B", 3, 3, std::vector<Color>(9, kInk), std::nullopt};
         dc.drawBitmap(ok, INT_MAX, INT_MAX);
         dc.drawBitmap(ok, INT_MIN, INT_MIN);
         dc.drawBitmap(ok, -1, -1);
         // Nine colours stand for a million pixels, so trusting the stated size would read past
         // the end of the vector.
         const Bitmap tooFewPixels{"B", 1000, 1000, std::vector<Color>(9, kInk), std::nullopt};
         dc.drawBitmap(tooFewPixels, 0, 0);
         // The product of the sides is a positive 16, so it does not reveal that both are
         // negative.
         const Bitmap negative{"B", -4, -4, {}, std::nullopt};
         dc.drawBitmap(negative, 0, 0);
       }},
      {"fills", [](DeviceContext& dc) {
         dc.fillRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, kInk);
         dc.fillRect({0, 0, 0, 0}, kInk);
       }},
  };
  for (const Case& c : cases) {
    Screen s;
    // Client (0, 0) is at screen (100, 100), so a client coordinate of INT_MAX exceeds int once it
    // is offset.
    DeviceContext dc = s.dc({100, 100}, Region(client));
    dc.setBkColor(kBack);
    c.draw(dc);
    EXPECT_TRUE(s.untouchedOutside(client)) << c.name;
  }
}

TEST(BadInput, ScreenEdgesAndEmptyClip) {
  Screen s;
  DeviceContext offScreen = s.dc({600, 440}, Region(Rect{-100, -100, 2000, 2000}));
  // Shifted by the origin this spans x -400 to 1600 and y -560 to 1440, which covers the screen on
  // all sides.
  offScreen.fillRect({-1000, -1000, 1000, 1000}, kInk);
  EXPECT_EQ(s.count(s.fb.bounds(), kInk), 640 * 480);  // the whole screen, and not beyond

  // The screen itself: black outside, writes outside ignored.
  s.fb.setPixel(640, 0, kPaper);
  s.fb.setPixel(-1, -1, kPaper);
  // Only columns 0 to 2 and rows 470 to 479 are on the screen, the 3 * 10 pixels counted below. A
  // stray pixel from the two writes before would raise that count.
  s.fb.fill({-5, 470, 3, 900}, kPaper);
  EXPECT_EQ(s.fb.pixel(-1, 0), (Color{0, 0, 0}));
  EXPECT_EQ(s.fb.pixel(0, 480), (Color{0, 0, 0}));
  EXPECT_EQ(s.count(s.fb.bounds(), kPaper), 3 * 10);

  Screen t;
  // A default Region is empty, so nothing may be drawn and the clip box is empty too.
  DeviceContext nothing = t.dc({0, 0}, Region());
  nothing.fillRect({0, 0, 640, 480}, kInk);
  nothing.textOut(0, 0, "x", 1);
  EXPECT_TRUE(t.untouchedOutside({}));
  EXPECT_EQ(nothing.clipBox(), Rect{});
}

TEST(DeviceContext, MovedContextReleasesOnceAndStateRoundTrips) {
  Screen s;
  int releases = 0;
  {
    DeviceContext first = s.dc();
    first.onRelease([&] { ++releases; });
    // The setters return the previous value, which here shows the defaults: a plain Pen and a
    // white background.
    EXPECT_EQ(first.selectPen({PenStyle::Dot, 4, kInk}), Pen{});
    EXPECT_EQ(first.setBkColor(kBack), (Color{255, 255, 255}));
    // Pen, colours and the release callback pass to the new context; the move itself must not run
    // the callback.
    DeviceContext second(std::move(first));
    EXPECT_EQ(second.pen(), (Pen{PenStyle::Dot, 4, kInk}));
    EXPECT_EQ(second.bkColor(), kBack);
    first.fillRect({0, 0, 640, 480}, kInk);  // a moved-from context draws nothing
    EXPECT_EQ(releases, 0);
  }
  // Both contexts have been destroyed by now, but only the one that took over the callback may run
  // it.
  EXPECT_EQ(releases, 1);
  EXPECT_TRUE(s.untouchedOutside({}));
}

}  // namespace
}  // namespace platform

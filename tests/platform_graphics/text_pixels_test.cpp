#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_screen.h"

// Text on small pictures against a plain model of it, pixel for pixel: the cells' box
// cut to the clip and to the picture, filled with the background, and each glyph's ink
// from its bits wherever it falls inside that (on a neighbour's cell too). Text output
// writes whole runs of pixels at a time; the model writes one pixel at a time.

namespace platform {
namespace {

using testing::ForEachInkPixel;
using testing::kPaper;
using testing::Screen;
using testing::testFont;

constexpr Color kTextBack{0x35, 0xCA, 0x5C};
constexpr Color kTextInk{0xCA, 0x35, 0xA3};  // every bit differs from the background

// The picture the text should leave: paper, with the text where `shown` lets it be.
std::vector<Color> Model(int width, int height, Point at, std::string_view text, const Region& clip) {
  const Font& font = testFont();
  const Rect box =
      Rect{at.x, at.y, at.x + font.textWidth(text), at.y + Font::kCellHeight}.intersected({0, 0, width, height});
  auto shown = [&](Point p) { return box.contains(p) && clip.contains(p); };
  std::vector<Color> picture(static_cast<size_t>(width * height), kPaper);
  auto pixel = [&](Point p) -> Color& { return picture[static_cast<size_t>(p.y * width + p.x)]; };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (shown({x, y})) pixel({x, y}) = kTextBack;
  ForEachInkPixel(text, at, [&](Point p) {
    if (shown(p)) pixel(p) = kTextInk;
  });
  return picture;
}

struct TextCase {
  std::string name;
  int width, height;  // of the picture
  Point at;
  std::string text;
  std::vector<Rect> clip;  // their union
};

// Draws the case and compares every pixel with the model; the memory right of the
// picture's rows (they keep the screen's spacing) must stay as it was.
void ExpectAsModelled(const TextCase& c) {
  Screen s(c.width, c.height);
  Region clip;
  for (const Rect& r : c.clip) clip.unite(r);
  std::vector<std::uint32_t> pastRows;
  for (int y = 0; y < c.height; ++y)
    pastRows.insert(pastRows.end(), s.fb.row(y) + c.width, s.fb.row(y) + Framebuffer::kStride);
  {
    DeviceContext dc = s.dc({0, 0}, clip);
    dc.setBkColor(kTextBack);
    dc.setTextColor(kTextInk);
    dc.textOut(c.at.x, c.at.y, c.text, static_cast<int>(c.text.size()));
  }
  const std::vector<Color> want = Model(c.width, c.height, c.at, c.text, clip);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      ASSERT_EQ(s.fb.pixel(x, y), want[static_cast<size_t>(y * c.width + x)]) << c.name << " at " << x << "," << y;
  std::vector<std::uint32_t> pastRowsAfter;
  for (int y = 0; y < c.height; ++y)
    pastRowsAfter.insert(pastRowsAfter.end(), s.fb.row(y) + c.width, s.fb.row(y) + Framebuffer::kStride);
  EXPECT_EQ(pastRowsAfter, pastRows) << c.name << ": written right of the picture";
}

const Rect kAll{0, 0, 640, 480};

TEST(TextPixels, ClipEdgesOverhangsAndPictureEdgesAsModelled) {
  // Characters whose ink reaches out of their cell: 206 to the left, 188 to the right.
  const std::string overhangs = "\xCE" "ab" "\xBC";
  const std::string latin1 = "\xC4\xD6\xDC\xDF\xE9\xF1\xBF\xA9\xB5\xFE";  // ÄÖÜßéñ¿©µþ
  const std::vector<TextCase> cases = {
      {"whole text", 64, 20, {2, 2}, "Reg.Factor=", {kAll}},
      {"clip cuts the first glyph", 64, 20, {2, 2}, "MWg", {{5, 0, 64, 20}}},
      {"clip cuts the last glyph", 64, 20, {2, 2}, "MWg", {{0, 0, 24, 20}}},
      {"clip cuts a glyph on both sides", 64, 20, {2, 2}, "W", {{5, 0, 9, 20}}},
      {"clip cuts the rows", 64, 20, {2, 2}, "Hgjy", {{0, 6, 64, 12}}},
      {"overhangs at the box's edges", 64, 20, {8, 2}, overhangs, {kAll}},
      {"overhangs over the neighbours", 64, 20, {8, 2}, "a\xCE" "b\xBC" "c", {kAll}},
      {"overhangs at clip edges between cells", 64, 20, {8, 2}, overhangs,
       {{0, 0, 8 + testFont().textWidth("\xCE"), 20}, {8 + testFont().textWidth("\xCE" "ab"), 0, 64, 20}}},
      {"Latin-1 letters", 100, 20, {1, 1}, latin1, {kAll}},
      {"runs of spaces between letters", 100, 20, {1, 1}, "  1 \xA0 Wed   j      .  ", {kAll}},
      {"spaces only", 64, 20, {3, 2}, "         ", {kAll}},
      {"spaces cut by the clip", 64, 20, {3, 2}, "a      b", {{6, 0, 17, 20}, {20, 0, 27, 20}}},
      {"spaces at the picture's right edge", 37, 18, {9, 1}, "Wed          ", {kAll}},
      {"a space at the picture's right edge", 14, 18, {1, 1}, "ab ", {kAll}},
      {"two clip rectangles side by side", 64, 20, {2, 2}, "0123456789", {{0, 0, 20, 20}, {20, 0, 64, 20}}},
      {"two clip rectangles one above the other", 64, 20, {2, 2}, "0123456789", {{0, 0, 64, 9}, {0, 9, 64, 20}}},
      {"a gap in the clip", 64, 20, {2, 2}, "0123456789", {{0, 0, 13, 20}, {17, 0, 64, 20}}},
      {"cut by the picture's right edge", 37, 18, {20, 1}, "Freq=13.94%", {kAll}},
      {"cut by the picture's right edge, width a multiple of 8", 32, 18, {20, 1}, "Freq=13.94%", {kAll}},
      {"a picture three pixels wide", 3, 16, {0, 0}, "W", {kAll}},
      {"cut by the picture's left and top edges", 40, 18, {-5, -3}, "{14.29%}", {kAll}},
      {"cut by the picture's bottom edge", 40, 10, {1, 0}, "gjpqy", {kAll}},
  };
  for (const TextCase& c : cases) ExpectAsModelled(c);
}

// Every width of the part drawn, from one pixel to the whole text, at both ends of the
// text: the runs of eight, their overlapping last stores and the narrow ones alike.
TEST(TextPixels, EveryPartWidthAsModelled) {
  const Font& font = testFont();
  for (const std::string& text :
       {std::string("il1.W%M"), std::string("\xCE" "Kw\xBC" "0"), std::string("  1   .  W ")}) {
    const int width = font.textWidth(text);
    const Point at{3, 1};
    for (int cut = 1; cut <= width; ++cut) {
      ExpectAsModelled({"left " + std::to_string(cut) + " of " + text, 64, 18, at, text, {{at.x, 0, at.x + cut, 18}}});
      ExpectAsModelled(
          {"right " + std::to_string(cut) + " of " + text, 64, 18, at, text, {{at.x + width - cut, 0, 64, 18}}});
      ExpectAsModelled({"picture " + std::to_string(at.x + cut) + " wide, " + text, at.x + cut, 18, at, text, {kAll}});
    }
  }
}

}  // namespace
}  // namespace platform

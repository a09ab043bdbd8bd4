#include <gtest/gtest.h>

#include "platform/font.h"

namespace platform {
namespace {

const Font& systemFont() {
  static const std::unique_ptr<Font> font = Font::load();
  return *font;
}

TEST(Font, TextsFitWhereTheWindowsPlaceThem) {
  const Font& font = systemFont();
  // The widest sentence starts at x = 330 and must end before the panel edge at 632.
  EXPECT_LT(font.textWidth("Select End-Date for the Chart using Calendar"), 302);
  // Starts at x = 130; the figure after it is at x = 205.
  EXPECT_NEAR(font.textWidth("Reg.Factor="), 77, 3);
  EXPECT_GE(font.averageCharWidth(), 6);
  EXPECT_LE(font.averageCharWidth(), 8);
  EXPECT_LT(font.glyph(' ').advance, font.glyph('M').advance);  // proportional
}

TEST(Font, GlyphInkStaysInsideTheCellWithLeadingBelow) {
  const Font& font = systemFont();
  int lowestInk = 0;
  for (int c = 32; c < 256; ++c) {
    const Font::Glyph& g = font.glyph(static_cast<unsigned char>(c));
    ASSERT_EQ(g.bits.size(), static_cast<size_t>(g.width * g.height)) << c;
    EXPECT_GE(g.top, 0) << c;
    EXPECT_LE(g.top + g.height, Font::kCellHeight) << c;
    for (unsigned char bit : g.bits) EXPECT_LE(bit, 1) << c;
    if (c < 128 && g.height > 0) lowestInk = std::max(lowestInk, g.top + g.height);
  }
  // ASCII descenders end above the last row, which stays free as leading.
  EXPECT_LT(lowestInk, Font::kCellHeight);
  EXPECT_GE(lowestInk, Font::kCellHeight - 3);
  EXPECT_GT(font.glyph('A').height, 7);  // real ink, not empty glyphs
}

TEST(Font, MissingFamilyIsAClearError) {
  try {
    Font::load("No Such Family Xq7");
    FAIL() << "a substitute font was accepted";
  } catch (const FontError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("font 'No Such Family Xq7' not found"), std::string::npos) << message;
    EXPECT_NE(message.find("fontconfig offered"), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace platform

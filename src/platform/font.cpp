#include "platform/font.h"

#include <algorithm>
#include <cstddef>

#include "platform/glyph_table.h"

namespace platform {

namespace {

// The cell masks and the overhang, from the bits.
void MakeCellMasks(Font::Glyph& g) {
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      if (g.bits[static_cast<size_t>(y) * static_cast<size_t>(g.width) + static_cast<size_t>(x)] == 0) continue;
      const Point p{g.left + x, g.top + y};
      if (p.x >= 0 && p.x < g.advance)
        g.cell[static_cast<size_t>(p.y) * static_cast<size_t>(g.pitch) + static_cast<size_t>(p.x)] = ~std::uint32_t{0};
      else
        g.overhang.push_back(p);
    }
}

// The ink's bits and the cell masks, from the table's rows.
void UnpackInk(Font::Glyph& g, const glyph_table::GlyphEntry& entry) {
  g.left = entry.left;
  g.top = entry.top;
  g.width = entry.width;
  g.height = entry.height;
  g.bits.assign(static_cast<size_t>(g.width) * static_cast<size_t>(g.height), 0);
  for (int y = 0; y < g.height; ++y) {
    const std::uint32_t row = glyph_table::kInkRows[entry.firstRow + static_cast<size_t>(y)];
    for (int x = 0; x < g.width; ++x)
      g.bits[static_cast<size_t>(y * g.width + x)] = static_cast<unsigned char>((row >> x) & 1U);
  }
  MakeCellMasks(g);
}

}  // namespace

std::unique_ptr<Font> Font::load() {
  std::unique_ptr<Font> font(new Font());
  // The usual dialog-unit base: the mean width of the 52 Latin letters, rounded.
  int letters = 0;
  for (char c = 'A'; c <= 'Z'; ++c) letters += glyph_table::kGlyphs[static_cast<unsigned char>(c)].advance;
  for (char c = 'a'; c <= 'z'; ++c) letters += glyph_table::kGlyphs[static_cast<unsigned char>(c)].advance;
  font->averageWidth_ = std::max(1, (letters / 26 + 1) / 2);
  return font;
}

void Font::render(unsigned char code) const {
  const glyph_table::GlyphEntry& entry = glyph_table::kGlyphs[code];
  Glyph& g = glyphs_[code];
  g.advance = entry.advance;
  // Rows of eight or sixteen words where the cell fits, so text output finds them at
  // fixed distances.
  g.pitch = g.advance <= kTextStoreWidth ? kTextStoreWidth
            : g.advance <= 2 * kTextStoreWidth ? 2 * kTextStoreWidth
                                               : g.advance;
  g.cell.assign(static_cast<size_t>(kCellHeight) * static_cast<size_t>(g.pitch) + kCellPadding, 0);
  if (entry.height != 0) UnpackInk(g, entry);
  // The glyph's cell is never assigned again: its masks stay where they are.
  textCells_[code] = {g.cell.data(), static_cast<std::int16_t>(g.advance), static_cast<std::int16_t>(g.pitch),
                      !g.overhang.empty()};
}

int Font::textWidth(std::string_view text) const {
  long long width = 0;
  for (char ch : text) width += advance(static_cast<unsigned char>(ch));
  return static_cast<int>(std::min<long long>(width, 1 << 30));
}

int Font::averageCharWidth() const { return averageWidth_; }

}  // namespace platform

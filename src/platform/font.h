#pragma once
// The one font of the layer, in the part of the old proportional "System" font:
// a bold sans serif in 16-pixel character cells, rendered monochrome.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "platform/glyph_table.h"

namespace platform {

class Font {
 public:
  static constexpr int kCellHeight = 16;
  static constexpr int kCellPadding = 8;
  static constexpr int kTextStoreWidth = 8;  // the pixels of text output's widest store

  struct Glyph {
    int advance = 0;   // cell width in pixels
    int left = 0;      // bitmap offset from the cell's left edge
    int top = 0;       // bitmap offset from the cell's top edge
    int width = 0;
    int height = 0;
    std::vector<unsigned char> bits;  // width * height, 1 = ink
    // The same ink laid out for text output, which writes each pixel of a cell once,
    // without reading the screen: `cell` has a mask word per pixel of the cell
    // (kCellHeight rows `pitch` words apart, all ones for ink, then kCellPadding
    // zeros, so that eight words can be read from any row's start), `overhang` the
    // ink that lies left or right of the cell, as (x, y) from the cell's top-left
    // corner. A cell up to eight (sixteen) pixels wide has rows of eight (sixteen)
    // words, its ink followed by zeros: text output finds a row's masks at a fixed
    // distance.
    std::vector<std::uint32_t> cell;
    int pitch = 0;
    std::vector<Point> overhang;
  };

  // What text output reads of a glyph for each character, in one small record so its
  // loop touches one short array instead of the glyphs spread over many cache lines.
  struct TextCell {
    const std::uint32_t* masks = nullptr;  // the glyph's `cell`
    std::int16_t advance = 0;
    std::int16_t pitch = 0;                // of `masks`
    bool overhangs = false;                // the glyph's `overhang` is not empty
  };

  // The font from the glyph table compiled into the program (Liberation Sans Bold at
  // 13 pixels to the em, rendered at build time).
  static std::unique_ptr<Font> load();

  // Each glyph is unpacked from the table the first time it is asked for, then kept:
  // a run needs a few dozen of the 256. (The program has one thread.)
  const Glyph& glyph(unsigned char c) const {
    if (textCells_[c].masks == nullptr) render(c);
    return glyphs_[c];
  }
  const TextCell& textCell(unsigned char c) const {
    if (textCells_[c].masks == nullptr) render(c);
    return textCells_[c];
  }
  int advance(unsigned char c) const { return glyph_table::kGlyphs[c].advance; }  // without unpacking the glyph
  int textWidth(std::string_view text) const;  // sum of the advances
  int averageCharWidth() const;                // for dialog units: mean of A-Z a-z, rounded

 private:
  Font() = default;
  void render(unsigned char c) const;

  mutable std::array<Glyph, 256> glyphs_{};
  mutable std::array<TextCell, 256> textCells_{};  // masks set once rendered
  int averageWidth_ = 7;
};

}  // namespace platform

#pragma once
// The one font of the layer, in the part of the old proportional "System" font:
// a bold sans serif in 16-pixel character cells, rendered monochrome.

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace platform {

class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Font {
 public:
  static constexpr int kCellHeight = 16;

  struct Glyph {
    int advance = 0;   // cell width in pixels
    int left = 0;      // bitmap offset from the cell's left edge
    int top = 0;       // bitmap offset from the cell's top edge
    int width = 0;
    int height = 0;
    std::vector<unsigned char> bits;  // width * height, 1 = ink
    // The same ink laid out for text output, which writes each pixel of a cell once,
    // without reading the screen: `cell` has a mask word per pixel of the cell
    // (kCellHeight rows of `advance`, all ones for ink), `overhang` the ink that lies
    // left or right of the cell, as (x, y) from the cell's top-left corner.
    std::vector<std::uint32_t> cell;
    std::vector<Point> overhang;
  };

  // Looks the family up with fontconfig, checks that fontconfig really found it
  // (it always answers with some font) and opens it with FreeType.
  // Throws FontError with a message a user can act on.
  static std::unique_ptr<Font> load(const std::string& family = "Liberation Sans",
                                    bool bold = true, int pixelsPerEm = 13);
  ~Font();

  // Each glyph is rendered the first time it is asked for, then kept: rendering all
  // 256 at start took a fifth of the start-up, and a run needs a few dozen of them.
  // (The program has one thread.)
  const Glyph& glyph(unsigned char c) const {
    if (!rendered_[c]) render(c);
    return glyphs_[c];
  }
  int textWidth(std::string_view text) const;  // sum of the advances
  int averageCharWidth() const;                // for dialog units: mean of A-Z a-z, rounded
  const std::string& path() const { return path_; }

 private:
  struct Face;  // the FreeType face the glyphs are rendered from
  Font();
  void render(unsigned char c) const;

  std::string path_;
  std::unique_ptr<Face> face_;
  mutable std::array<Glyph, 256> glyphs_{};
  mutable std::bitset<256> rendered_;
  int averageWidth_ = 7;
};

}  // namespace platform

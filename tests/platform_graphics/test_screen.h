#pragma once
// A screen, the font and helpers to look at pixels, shared by the rasteriser tests.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device_context.h"

namespace platform::testing {

inline const Font& testFont() {
  static const std::unique_ptr<Font> font = Font::load();
  return *font;
}

inline constexpr Color kPaper{10, 20, 30};  // what the screen holds before a test draws
inline constexpr Color kInk{255, 0, 0};

struct Screen {
  Framebuffer fb;
  // The whole screen, or a small one where a test draws only near its corner.
  explicit Screen(int width = Framebuffer::kWidth, int height = Framebuffer::kHeight)
      : fb(width, height) {
    fb.fill(fb.bounds(), kPaper);
  }

  // A context whose client (0, 0) is at screen `origin`, clipped to `clip` (screen
  // coords) and to the screen.
  DeviceContext dc(Point origin = {0, 0}, Region clip = Region(Rect{0, 0, 640, 480}),
                   TraceSink* trace = nullptr) {
    return DeviceContext(fb, testFont(), origin, std::move(clip), trace);
  }

  // The pixels of `area` that are not paper, as "x,y" in row order.
  std::vector<std::string> inked(const Rect& area) const {
    std::vector<std::string> out;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        if (fb.pixel(x, y) != kPaper) out.push_back(std::to_string(x) + "," + std::to_string(y));
    return out;
  }

  // Number of pixels of colour c inside `area`.
  int count(const Rect& area, Color c) const {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) n += fb.pixel(x, y) == c;
    return n;
  }

  // True when every pixel outside `area` is still paper.
  bool untouchedOutside(const Rect& area) const {
    const Rect all = fb.bounds();
    for (int y = all.top; y < all.bottom; ++y)
      for (int x = all.left; x < all.right; ++x)
        if (!area.contains({x, y}) && fb.pixel(x, y) != kPaper) return false;
    return true;
  }
};

// Calls ink(p) for every pixel of the glyphs' ink of `text` with its cells' top-left
// corner at `at`, straight from each glyph's bits, wherever it falls (a neighbour's
// cell too): the plain model of a text's ink that text output is compared with.
template <class Ink>
void ForEachInkPixel(std::string_view text, Point at, Ink ink) {
  const Font& font = testFont();
  int cell = at.x;
  for (char ch : text) {
    const Font::Glyph& g = font.glyph(static_cast<unsigned char>(ch));
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        if (g.bits[static_cast<size_t>(y * g.width + x)] != 0) ink(Point{cell + g.left + x, at.y + g.top + y});
    cell += g.advance;
  }
}

}  // namespace platform::testing

#pragma once
// The screen: 640 x 480 pixels, each stored as 0x00RRGGBB.

#include <cstdint>
#include <vector>

#include "platform/geometry.h"

namespace platform {

class Framebuffer {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  Framebuffer();

  Rect bounds() const { return {0, 0, kWidth, kHeight}; }
  Color pixel(int x, int y) const;            // black outside the screen
  void setPixel(int x, int y, Color c);       // ignored outside the screen
  void fill(const Rect& r, Color c);          // clipped to the screen
  // Fills the box left..right-1 x top..bottom-1, which must lie on the screen, now.
  // (Plain integers: a rectangle handed over by value is put together on the stack
  // first, and reading it back stalls on those stores.)
  void fillRows(int left, int top, int right, int bottom, std::uint32_t v);
  // Fills `r`, which must lie on the screen, a little later: a box of the same value
  // drawn next that continues it by whole columns or rows joins it, so a run of thin
  // lines side by side is filled once, row by row, instead of line by line down
  // their columns. Every other access to the pixels fills it first, so nothing can
  // see the difference.
  void fillJoined(const Rect& r, std::uint32_t v);
  // Row-major, kWidth per row.
  const std::uint32_t* data() const {
    settle();
    return pixels_.data();
  }
  std::uint32_t* data() {
    settle();
    return pixels_.data();
  }

  static constexpr std::uint32_t pack(Color c) {
    return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
  }
  static constexpr Color unpack(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
  }

 private:
  // Filling the waiting box changes no pixel anyone has seen: that keeps the readers
  // const.
  void settle() const {
    if (!joined_.empty()) fillJoinedNow();
  }
  void fillJoinedNow() const;

  mutable std::vector<std::uint32_t> pixels_;
  mutable Rect joined_{};  // the box waiting to be filled, empty when none
  std::uint32_t joinedValue_ = 0;
};

}  // namespace platform

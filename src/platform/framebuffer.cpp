#include "platform/framebuffer.h"

#include <algorithm>

namespace platform {

Framebuffer::Framebuffer() : pixels_(static_cast<size_t>(kWidth) * kHeight, 0) {}

Color Framebuffer::pixel(int x, int y) const {
  if (!bounds().contains({x, y})) return {};
  return unpack(pixels_[static_cast<size_t>(y) * kWidth + x]);
}

void Framebuffer::setPixel(int x, int y, Color c) {
  if (!bounds().contains({x, y})) return;
  pixels_[static_cast<size_t>(y) * kWidth + x] = pack(c);
}

void Framebuffer::fill(const Rect& r, Color c) {
  const Rect clipped = r.intersected(bounds());
  if (clipped.empty()) return;
  const std::uint32_t v = pack(c);
  for (int y = clipped.top; y < clipped.bottom; ++y) {
    std::uint32_t* row = pixels_.data() + static_cast<size_t>(y) * kWidth;
    std::fill(row + clipped.left, row + clipped.right, v);
  }
}

}  // namespace platform

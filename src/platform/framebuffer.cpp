#include "platform/framebuffer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// One row of a box: up to three pixels to the next 16-byte boundary, then four
// pixels a store. Stores that leave the start where it falls straddle cache lines,
// and a panel one pixel in from the edge took twice as long as the whole screen.
void FillRow(std::uint32_t* p, int n, std::uint32_t v) {
  using Four = std::uint32_t __attribute__((vector_size(16)));
  for (; n > 0 && reinterpret_cast<std::uintptr_t>(p) % sizeof(Four) != 0; --n) *p++ = v;
  const Four four = {v, v, v, v};
  // Copied out to the now aligned row, which compiles to aligned vector stores.
  auto* aligned = static_cast<std::uint32_t*>(__builtin_assume_aligned(p, sizeof(Four)));
  int i = 0;
  for (; i + 4 <= n; i += 4) std::memcpy(aligned + i, &four, sizeof four);
  for (; i < n; ++i) aligned[i] = v;
}

// Narrow boxes, the many one- to three-pixel lines and marks of the charts, are
// stored pixel by pixel down their columns: a fill call for each row would cost more
// than the row's pixels.
void FillRows(std::uint32_t* pixels, int left, int top, int right, int bottom, std::uint32_t v) {
  constexpr size_t kRow = Framebuffer::kStride;
  std::uint32_t* row = pixels + static_cast<size_t>(top) * kRow + static_cast<size_t>(left);
  const int width = right - left;
  int rows = bottom - top;
  switch (width) {
    case 1:
      for (; rows > 1; --rows, row += kRow) row[0] = v;
      row[0] = v;  // the last row: the pointer goes no further than the screen
      return;
    case 2:
      for (; rows > 1; --rows, row += kRow) row[0] = row[1] = v;
      row[0] = row[1] = v;
      return;
    case 3:
      for (; rows > 1; --rows, row += kRow) row[0] = row[1] = row[2] = v;
      row[0] = row[1] = row[2] = v;
      return;
    default:
      for (; rows > 1; --rows, row += kRow) FillRow(row, width, v);
      FillRow(row, width, v);
  }
}

}  // namespace

Framebuffer::Framebuffer() : pixels_(static_cast<size_t>(kStride) * kHeight, 0) {}

bool operator==(const Framebuffer& a, const Framebuffer& b) {
  for (int y = 0; y < Framebuffer::kHeight; ++y)
    if (!std::equal(a.row(y), a.row(y) + Framebuffer::kWidth, b.row(y))) return false;
  return true;
}

Color Framebuffer::pixel(int x, int y) const {
  if (!bounds().contains({x, y})) return {};
  return unpack(row(y)[x]);
}

void Framebuffer::setPixel(int x, int y, Color c) {
  if (!bounds().contains({x, y})) return;
  row(y)[x] = pack(c);
}

void Framebuffer::fill(const Rect& r, Color c) {
  const Rect clipped = r.intersected(bounds());
  if (clipped.empty()) return;
  fillRows(clipped.left, clipped.top, clipped.right, clipped.bottom, pack(c));
}

void Framebuffer::fillRows(int left, int top, int right, int bottom, std::uint32_t v) {
  FillRows(data(), left, top, right, bottom, v);
}

}  // namespace platform

#include "platform/device_context.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

namespace platform {

namespace {

using Coord = long long;
// Products of two far-away coordinates need more than 64 bits.
__extension__ typedef __int128 Wide;

Wide floorDiv(Wide num, Wide den) {  // den > 0
  // The windows' coordinates fit 64 bits, where division is many times cheaper.
  constexpr Wide kLeast = std::numeric_limits<Coord>::min(), kMost = std::numeric_limits<Coord>::max();
  if (num >= kLeast && num <= kMost && den <= kMost) {
    const auto n = static_cast<Coord>(num), d = static_cast<Coord>(den);
    return n / d - (n % d != 0 && n < 0 ? 1 : 0);
  }
  Wide q = num / den;
  if (num % den != 0 && num < 0) --q;
  return q;
}

int clampToInt(Coord v, int lo, int hi) { return static_cast<int>(std::clamp<Coord>(v, lo, hi)); }

// Boxes large enough to take the place of a deferred erase under them: frames and
// panels, not the many small marks, which would cut the erase into a crowd of pieces.
constexpr int kLargeBoxPixels = 1024;
constexpr size_t kMostPendingEraseRects = 128;
bool IsLargeBox(const Rect& box) { return box.width() * box.height() >= kLargeBoxPixels; }
int Area(const Rect& box) { return box.empty() ? 0 : box.width() * box.height(); }
bool Inside(const Rect& box, const Rect& outer) {
  return box.left >= outer.left && box.top >= outer.top && box.right <= outer.right && box.bottom <= outer.bottom;
}

// One row of a cell: each pixel the background, or the ink where its mask is set.
// Four pixels a store, the last four overlapping the ones before when the width is
// not a multiple of four: the stores, not the arithmetic, are what text costs.
inline void WriteCellRow(std::uint32_t* row, const std::uint32_t* mask, int width, std::uint32_t bg,
                         std::uint32_t diff) {
  using Four = std::uint32_t __attribute__((vector_size(16)));
  if (width < 4) {
    for (int i = 0; i < width; ++i) row[i] = bg ^ (diff & mask[i]);
    return;
  }
  const Four background = {bg, bg, bg, bg}, change = {diff, diff, diff, diff};
  // The rows and masks fall anywhere: copied in and out, which compiles to unaligned
  // vector loads and stores.
  auto write = [&](int i) {
    Four ink;
    std::memcpy(&ink, mask + i, sizeof ink);
    const Four pixels = background ^ (change & ink);
    std::memcpy(row + i, &pixels, sizeof pixels);
  };
  int i = 0;
  for (; i + 4 <= width; i += 4) write(i);
  if (i < width) write(width - 4);
}

// writeRow(r, maskPitch) for each of a cell's `rows`, its masks `pitch` words apart:
// a whole cell whose rows lie at a fixed distance (the masks of a glyph up to eight or
// sixteen pixels wide, most of them) without a loop, each row's masks and pixels at an
// offset known when compiling.
template <class WriteRow>
inline void ForEachCellRow(int rows, int pitch, WriteRow writeRow) {
  if (rows == Font::kCellHeight && pitch == Font::kTextStoreWidth) {
#pragma GCC unroll 16
    for (int r = 0; r < Font::kCellHeight; ++r) writeRow(r, Font::kTextStoreWidth);
  } else if (rows == Font::kCellHeight && pitch == 2 * Font::kTextStoreWidth) {
#pragma GCC unroll 16
    for (int r = 0; r < Font::kCellHeight; ++r) writeRow(r, 2 * Font::kTextStoreWidth);
  } else {
    for (int r = 0; r < rows; ++r) writeRow(r, pitch);
  }
}

// Masks to pixels, as many as `Pixels` holds: the background, or the ink where the
// mask is set (`change` = background ^ ink). The rows and masks fall anywhere: copied
// in and out, which compiles to unaligned vector loads and stores.
template <class Pixels>
inline void WriteMasked(std::uint32_t* row, const std::uint32_t* mask, const Pixels& background,
                        const Pixels& change) {
  Pixels masks;
  std::memcpy(&masks, mask, sizeof masks);
  const Pixels out = background ^ (change & masks);
  std::memcpy(row, &out, sizeof out);
}

using EightPixels = std::uint32_t __attribute__((vector_size(32)));
using FourPixels = std::uint32_t __attribute__((vector_size(16)));

// The `width` pixels of a cell's `rows` rows from `row` on, their masks from `mask`
// on, `pitch` words apart; `room` pixels from `row` may be written (what lies past the
// cell being the next cell's, written after this one; the masks are padded so that
// eight can be read from any row's start). Each row in one or two stores.
inline void WriteCell(std::uint32_t* row, const std::uint32_t* mask, int rows, int pitch, int width, int room,
                      std::uint32_t bg, std::uint32_t diff) {
  auto write = [&]<class Pixels>(int at, int r, int maskPitch) {
    WriteMasked(row + r * Framebuffer::kStride + at, mask + r * maskPitch + at, Pixels{} + bg, Pixels{} + diff);
  };
  if (width <= 8 && room >= 8) {
    // Eight from the cell's start: a cell narrower than eight pixels, most of them.
    ForEachCellRow(rows, pitch, [&](int r, int maskPitch) { write.template operator()<EightPixels>(0, r, maskPitch); });
  } else if (width > 8 && width <= 16) {
    // The wide letters: eight from the start and eight to the end.
    ForEachCellRow(rows, pitch, [&](int r, int maskPitch) {
      write.template operator()<EightPixels>(0, r, maskPitch);
      write.template operator()<EightPixels>(width - 8, r, maskPitch);
    });
  } else if (width >= 4 && width < 8) {
    // The last cell of the box, without room for eight: four and four.
    ForEachCellRow(rows, pitch, [&](int r, int maskPitch) {
      write.template operator()<FourPixels>(0, r, maskPitch);
      write.template operator()<FourPixels>(width - 4, r, maskPitch);
    });
  } else {
    for (int r = 0; r < rows; ++r, row += Framebuffer::kStride, mask += pitch)
      WriteCellRow(row, mask, width, bg, diff);
  }
}

// The ink that reaches out of its cell into a neighbour's, over that one's background,
// inside the box left..right-1 x top..bottom-1; the first cell at screen x `cell`, the
// cells' top at `cellTop`.
void WriteOverhangs(const Font& font, std::string_view drawn, long long cell, long long cellTop,
                    std::uint32_t* pixels, int left, int top, int right, int bottom, std::uint32_t ink) {
  for (char ch : drawn) {
    const Font::Glyph& g = font.glyph(static_cast<unsigned char>(ch));
    for (const Point& p : g.overhang) {
      const long long x = cell + p.x, y = cellTop + p.y;
      if (x >= left && x < right && y >= top && y < bottom) pixels[y * Framebuffer::kStride + x] = ink;
    }
    cell += g.advance;
  }
}

// The text's cells inside the box left..right-1 x top..bottom-1 (the part of the
// text's box inside one clip rectangle), the first cell at screen x `cell`, the
// cells' top at `cellTop`. Each cell's pixels are written once, background or ink,
// cell after cell, without reading the screen back (reading what a fill has just
// stored stalls until the stores land); then the ink that reaches out of its cell
// into a neighbour's goes over that one's background. One call for the whole text:
// a call per cell cost about as much as its pixels.
LOTTO_AVX2_CLONES void WriteTextCells(const Font& font, std::string_view drawn, long long cell, long long cellTop,
                                      std::uint32_t* pixels, int left, int top, int right, int bottom,
                                      std::uint32_t bg, std::uint32_t ink) {
  const std::uint32_t diff = bg ^ ink;
  const auto firstRow = static_cast<int>(top - cellTop), rows = bottom - top;
  std::uint32_t* const firstPixel = pixels + static_cast<size_t>(top) * Framebuffer::kStride;
  const long long start = cell;
  bool overhangs = false;
  for (char ch : drawn) {
    if (cell >= right) break;
    // Copies: the stores below might alias the record for all the compiler knows.
    const Font::TextCell c = font.textCell(static_cast<unsigned char>(ch));
    overhangs = overhangs || c.overhangs;
    const auto x0 = static_cast<int>(std::max<long long>(cell, left));
    const auto x1 = static_cast<int>(std::min<long long>(cell + c.advance, right));
    const long long cellLeft = cell;
    cell += c.advance;
    if (x0 >= x1) continue;
    WriteCell(firstPixel + x0, c.masks + firstRow * c.pitch + (x0 - cellLeft), rows, c.pitch, x1 - x0, right - x0,
              bg, diff);
  }
  if (overhangs) WriteOverhangs(font, drawn, start, cellTop, pixels, left, top, right, bottom, ink);
}

// WriteTextCells for a text whose box left..right-1 x top..top+15 lies whole inside
// one clip rectangle, the common case: no cell is cut, so there is nothing to clamp,
// and a cell's size says at once how its rows are stored.
LOTTO_AVX2_CLONES void WriteWholeText(const Font& font, std::string_view drawn, std::uint32_t* pixels, int left,
                                      int top, int right, std::uint32_t bg, std::uint32_t ink) {
  const std::uint32_t diff = bg ^ ink;
  std::uint32_t* const first = pixels + static_cast<size_t>(top) * Framebuffer::kStride + left;
  const int width = right - left;
  bool overhangs = false;
  int x = 0;
  for (char ch : drawn) {
    // Copies: the stores below might alias the record for all the compiler knows.
    const Font::TextCell c = font.textCell(static_cast<unsigned char>(ch));
    overhangs = overhangs || c.overhangs;
    WriteCell(first + x, c.masks, Font::kCellHeight, c.pitch, c.advance, width - x, bg, diff);
    x += c.advance;
  }
  if (overhangs) WriteOverhangs(font, drawn, left, top, pixels, left, top, right, top + Font::kCellHeight, ink);
}

// One row of a picture onto the screen, its clear pixels (if it has a clear colour)
// left as they are: a select, not a branch, as the emblem's clear and inked pixels
// alternate too irregularly for a branch to be foreseen. Built with AVX2 too, where a
// byte shuffle packs eight pixels at once.
LOTTO_AVX2_CLONES void CopyPictureRow(std::uint32_t* row, const Color* source, int width, bool seeThrough,
                                      std::uint32_t clear) {
  static_assert(sizeof(Color) == 4);
  for (int i = 0; i < width; ++i) {
    // A colour's bytes r, g, b, 0 read as one word: 0x00bbggrr on a little-endian
    // processor, whose byte swap and shift give 0x00rrggbb, as the screen stores it.
    std::uint32_t word;
    std::memcpy(&word, source + i, sizeof word);
    std::uint32_t v = word >> 8;  // big-endian: 0xrrggbb00
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap32(word) >> 8;
    row[i] = seeThrough && v == clear ? row[i] : v;
  }
}

// The rows of a box that are all alike, each copied from `source`: 32 bytes a store,
// the stores between the first and the last on 32-byte boundaries, as the screen's
// fills do: the library's copy made the Regression Analyzer's whole repaint a seventh
// slower.
LOTTO_AVX2_CLONES void CopyRowDown(std::uint32_t* row, int rows, const std::uint32_t* source, int width) {
  using Eight = std::uint32_t __attribute__((vector_size(32)));
  for (; rows > 0; --rows, row += Framebuffer::kStride) {
    if (width < 8) {
      std::copy_n(source, width, row);
      continue;
    }
    auto copy = [&](int i) {
      Eight pixels;
      std::memcpy(&pixels, source + i, sizeof pixels);
      std::memcpy(row + i, &pixels, sizeof pixels);
    };
    copy(0);
    const int firstAligned = static_cast<int>((sizeof(Eight) - reinterpret_cast<std::uintptr_t>(row) % sizeof(Eight)) /
                                              sizeof(std::uint32_t));
    for (int i = firstAligned; i + 8 <= width; i += 8) copy(i);
    copy(width - 8);
  }
}

// A pen of width 0 or below draws like width 1.
int effectiveWidth(const Pen& pen) { return std::max(pen.width, 1); }

// Solid pens up to this wide are drawn as boxes over runs of points; wider ones row
// by row (their squares overlap too much).
constexpr int kMostRunPenWidth = 16;
// Lines of up to this many points are drawn a square per point (the trend line's
// steps); longer ones a box per run.
constexpr int kMostStampedPoints = 8;

// The points of a line, end point excluded: one per step along the major axis,
// the minor coordinate rounded to nearest (halves round up).
struct LineWalk {
  Coord x1, y1;
  Coord dx, dy;
  Coord n;  // number of points
  bool xMajor;

  LineWalk(Coord ax, Coord ay, Coord bx, Coord by)
      : x1(ax), y1(ay), dx(bx - ax), dy(by - ay),
        n(std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy)),
        xMajor((dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy)) {}

  Coord majorDelta() const { return xMajor ? dx : dy; }
  Coord minorDelta() const { return xMajor ? dy : dx; }
  Coord majorStart() const { return xMajor ? x1 : y1; }
  Coord minorStart() const { return xMajor ? y1 : x1; }

  Coord minorOffset(Coord i) const {
    return static_cast<Coord>(floorDiv(Wide{2} * i * minorDelta() + n, Wide{2} * n));
  }
  Coord xAt(Coord i) const { return xMajor ? x1 + (dx < 0 ? -i : i) : x1 + minorOffset(i); }
  Coord yAt(Coord i) const { return xMajor ? y1 + minorOffset(i) : y1 + (dy < 0 ? -i : i); }
  // The last point of a horizontal or vertical line, without xAt's wide division.
  Coord lastX() const { return dx == 0 ? x1 : x1 + (dx < 0 ? 1 - n : n - 1); }
  Coord lastY() const { return dy == 0 ? y1 : y1 + (dy < 0 ? 1 - n : n - 1); }

  // The points whose major coordinate lies in [lo, hi], as an index range.
  std::pair<Coord, Coord> majorRange(Coord lo, Coord hi) const {
    const Coord a = majorStart();
    Coord from = 0, to = 0;
    if (majorDelta() >= 0) {
      from = lo - a;
      to = hi - a;
    } else {
      from = a - hi;
      to = a - lo;
    }
    return {std::max<Coord>(from, 0), std::min<Coord>(to, n - 1)};
  }

  // Calls emit(i, x, y) for the points from..to, incrementally (no division per point).
  template <class Emit>
  void walk(Coord from, Coord to, Emit emit) const {
    if (from > to) return;
    const Coord den = 2 * n;
    const Coord step = 2 * minorDelta();
    const Wide num = Wide{2} * from * minorDelta() + n;
    Coord q = static_cast<Coord>(floorDiv(num, den));
    Coord r = static_cast<Coord>(num - Wide{q} * den);
    const Coord majorStep = majorDelta() < 0 ? -1 : 1;
    Coord major = majorStart() + from * majorStep;
    for (Coord i = from; i <= to; ++i) {
      const Coord minor = minorStart() + q;
      if (xMajor)
        emit(i, major, minor);
      else
        emit(i, minor, major);
      major += majorStep;
      r += step;
      if (r >= den) {
        r -= den;
        ++q;
      } else if (r < 0) {
        r += den;
        --q;
      }
    }
  }
};

// The pen's square over each point of a short solid line lying on the screen. Both
// coordinates follow LineWalk's rounding: point i's offset along an axis the line
// moves d on is floor((2 i d + n) / 2n), which on the major axis is just i steps. Kept
// as a remainder per axis, so nothing depends on the line's direction: the trend
// line's steps up and down come in no order a branch could guess. W: the pen's width
// known when compiled, each row of a square one or two stores; 0: `width`, any.
// `rows` rows of a pen W pixels wide from (left, top) on, a store of W pixels a row.
template <int W>
void FillPenRows(Framebuffer& screen, int left, int top, int rows, std::uint32_t v) {
  static_assert(W > 0);
  std::array<std::uint32_t, W> row;
  row.fill(v);
  std::uint32_t* p = screen.row(top) + left;
  for (; rows > 0; --rows, p += Framebuffer::kStride) std::memcpy(p, row.data(), sizeof row);
}

template <int W>
void FillSquare(Framebuffer& screen, int left, int top, int width, std::uint32_t v) {
  if constexpr (W == 0)
    screen.fillRows(left, top, left + width, top + width, v);
  else
    FillPenRows<W>(screen, left, top, W, v);
}

template <int W>
void StampSquares(Framebuffer& screen, int x1, int y1, int x2, int y2, int width, std::uint32_t v) {
  const int dx = x2 - x1, dy = y2 - y1;
  const int n = std::max(std::abs(dx), std::abs(dy)), den = 2 * n;
  int x = x1 - width / 2, y = y1 - width / 2;
  int rx = n, ry = n;
  for (int i = 0; i < n; ++i) {
    FillSquare<W>(screen, x, y, width, v);
    rx += 2 * dx;
    ry += 2 * dy;
    const int sx = (rx >= den ? 1 : 0) - (rx < 0 ? 1 : 0), sy = (ry >= den ? 1 : 0) - (ry < 0 ? 1 : 0);
    rx -= sx * den;
    ry -= sy * den;
    x += sx;
    y += sy;
  }
}

// The same squares for a short steep line (more rows than columns, the trend line's
// steps up): its points in runs down one column, each run's squares the one box they
// make, W wide, a store a row (the squares of a run overlap in all but one row).
template <int W>
void StampSteepRuns(Framebuffer& screen, int x1, int y1, int x2, int y2, std::uint32_t v) {
  const int dx = x2 - x1, dy = y2 - y1;
  const int n = std::abs(dy), den = 2 * n, sy = dy < 0 ? -1 : 1;
  auto box = [&](int left, int from, int to) {  // the squares with top-left corners (left, from..to)
    FillPenRows<W>(screen, left, std::min(from, to), std::abs(to - from) + W, v);
  };
  int x = x1 - W / 2, y = y1 - W / 2, runStart = y;
  int rx = n;
  for (int i = 1; i < n; ++i) {
    rx += 2 * dx;
    const int sx = (rx >= den ? 1 : 0) - (rx < 0 ? 1 : 0);
    rx -= sx * den;
    if (sx != 0) {
      box(x, runStart, y);
      x += sx;
      runStart = y + sy;
    }
    y += sy;
  }
  box(x, runStart, y);
}

// A solid line (neither horizontal nor vertical) of a pen up to kMostRunPenWidth wide
// whose squares all lie on the screen, where nothing else is pending: the runs of its
// points along the major axis with the same minor coordinate go straight to the
// screen, a box each. Point i's minor offset is floor((2 i m + n) / 2n) for the minor
// delta m: it moves by one between runs of L or L + 1 points, where 2n = L a + R with
// a = 2|m|. A remainder u that grows by a per point (and wraps at 2n where the minor
// coordinate moves) tells which, so no point is visited and there is one division.
template <bool XMajor>
void StrokeRuns(Framebuffer& screen, int x1, int y1, int x2, int y2, int width, std::uint32_t v) {
  const int majorDelta = XMajor ? x2 - x1 : y2 - y1, minorDelta = XMajor ? y2 - y1 : x2 - x1;
  const int n = std::abs(majorDelta), a = 2 * std::abs(minorDelta);
  const int majorStep = majorDelta < 0 ? -1 : 1, minorStep = minorDelta < 0 ? -1 : 1;
  const int shortRun = 2 * n / a, longerRunBelow = 2 * n % a;
  const int half = width / 2;
  // Halves round up: with m < 0 the offset moves one point later than with m > 0.
  int u = minorDelta > 0 ? n : n - 1;
  int run = (2 * n - 1 - u) / a + 1;
  int major = XMajor ? x1 : y1, minor = XMajor ? y1 : x1;
  for (int left = n;;) {
    run = std::min(run, left);
    const int last = major + (run - 1) * majorStep;
    const int lo = std::min(major, last) - half, hi = std::max(major, last) - half + width;
    if (XMajor)
      screen.fillRows(lo, minor - half, hi, minor - half + width, v);
    else
      screen.fillRows(minor - half, lo, minor - half + width, hi, v);
    left -= run;
    if (left == 0) break;
    major = last + majorStep;
    minor += minorStep;
    u += run * a - 2 * n;
    run = u < longerRunBelow ? shortRun + 1 : shortRun;
  }
}

// Solid lines (end points excluded) from the screen position (x1, y1) through the
// points `to`, in client coordinates of the screen position `origin`, with a pen of
// width 1 to kMostRunPenWidth whose squares all lie on the screen, where nothing else
// is pending.
template <int W>
void StrokePath(Framebuffer& screen, int x1, int y1, std::span<const Point> to, Point origin, int width,
                std::uint32_t v) {
  const int half = width / 2;
  for (const Point& p : to) {
    const int x2 = p.x + origin.x, y2 = p.y + origin.y;
    const int adx = std::abs(x2 - x1), ady = std::abs(y2 - y1);
    if (std::max(adx, ady) == 1) {
      // One step, the trend line's commonest: the square over the start.
      FillSquare<W>(screen, x1 - half, y1 - half, width, v);
    } else if (adx == 0 || ady == 0) {
      // One run (none when the line has no length): the squares make one box.
      if (adx + ady > 0) {
        const int xLast = x2 == x1 ? x1 : x2 + (x2 > x1 ? -1 : 1), yLast = y2 == y1 ? y1 : y2 + (y2 > y1 ? -1 : 1);
        screen.fillRows(std::min(x1, xLast) - half, std::min(y1, yLast) - half, std::max(x1, xLast) - half + width,
                        std::max(y1, yLast) - half + width, v);
      }
    } else if (std::max(adx, ady) <= kMostStampedPoints) {
      if constexpr (W > 0) {
        if (ady > adx) {
          StampSteepRuns<W>(screen, x1, y1, x2, y2, v);
        } else {
          StampSquares<W>(screen, x1, y1, x2, y2, width, v);
        }
      } else {
        StampSquares<W>(screen, x1, y1, x2, y2, width, v);
      }
    } else if (adx >= ady) {
      StrokeRuns<true>(screen, x1, y1, x2, y2, width, v);
    } else {
      StrokeRuns<false>(screen, x1, y1, x2, y2, width, v);
    }
    x1 = x2;
    y1 = y2;
  }
}

// StrokePath with the pens the windows use built for their width.
void StrokeStraight(Framebuffer& screen, int x1, int y1, std::span<const Point> to, Point origin, int width,
                    std::uint32_t v) {
  switch (width) {
    case 1: return StrokePath<1>(screen, x1, y1, to, origin, width, v);
    case 2: return StrokePath<2>(screen, x1, y1, to, origin, width, v);
    case 3: return StrokePath<3>(screen, x1, y1, to, origin, width, v);
    case 4: return StrokePath<4>(screen, x1, y1, to, origin, width, v);
    default: return StrokePath<0>(screen, x1, y1, to, origin, width, v);
  }
}

// The pen's columns at the screen columns xs[i] + shift over the rows top..bottom-1,
// row after row: a comb of lines drawn line by line visits each row once per line, and
// those rows, far apart in memory, are fetched again for every line.
template <int W>
void FillColumnsOf(Framebuffer& screen, std::span<const int> xs, int shift, int top, int bottom, int width,
                   std::uint32_t v) {
  std::array<std::uint32_t, std::max(W, 1)> pen;  // W 0: a width known only when run
  pen.fill(v);
  for (int y = top; y < bottom; ++y) {
    std::uint32_t* const row = screen.row(y);
    for (const int x : xs) {
      if constexpr (W == 0)
        std::fill_n(row + (x + shift), width, v);
      else
        std::memcpy(row + (x + shift), pen.data(), sizeof pen);
    }
  }
}

void FillColumns(Framebuffer& screen, std::span<const int> xs, int shift, int top, int bottom, int width,
                 std::uint32_t v) {
  switch (width) {
    case 1: return FillColumnsOf<1>(screen, xs, shift, top, bottom, width, v);
    case 2: return FillColumnsOf<2>(screen, xs, shift, top, bottom, width, v);
    case 3: return FillColumnsOf<3>(screen, xs, shift, top, bottom, width, v);
    default: return FillColumnsOf<0>(screen, xs, shift, top, bottom, width, v);
  }
}

// First index in [lo, hi] for which the monotone (false..true) predicate holds; hi + 1 if none.
template <class Pred>
Coord firstTrue(Coord lo, Coord hi, Pred pred) {
  Coord end = hi + 1;
  while (lo < end) {
    const Coord mid = lo + (end - lo) / 2;
    if (pred(mid))
      end = mid;
    else
      lo = mid + 1;
  }
  return end;
}

// Every other pixel of a row from `first` up to `end`: eight pixels at a time (AVX2)
// or four, the ones between the dots stored back as they were (a store per dot cost
// three times as much).
LOTTO_AVX2_CLONES void DotRow(std::uint32_t* row, Coord first, Coord end, std::uint32_t v) {
  using Eight = std::uint32_t __attribute__((vector_size(32)));
  const Eight dots = {v, 0, v, 0, v, 0, v, 0}, between = {0, ~0u, 0, ~0u, 0, ~0u, 0, ~0u};
  Coord p = first;
  for (; p + 8 <= end; p += 8) {
    Eight pixels;
    std::memcpy(&pixels, row + p, sizeof pixels);
    pixels = (pixels & between) | dots;
    std::memcpy(row + p, &pixels, sizeof pixels);
  }
  for (; p < end; p += 2) row[p] = v;
}

// A horizontal or vertical dotted line, drawn span by span within the clip. Point i
// lies at distance i from the start, so it is drawn when the distance plus the phase
// is even; per clip rectangle that is every other pixel of one span.
void DotAxisLine(Framebuffer& screen, const Region& clip, const LineWalk& line, int phase, Color c) {
  const bool horizontal = line.dy == 0;
  const Coord fixed = horizontal ? line.y1 : line.x1;
  const Coord start = horizontal ? line.x1 : line.y1;
  const Coord last = horizontal ? line.lastX() : line.lastY();
  const Coord lo = std::min(start, last), hi = std::max(start, last) + 1;
  const std::uint32_t v = Framebuffer::pack(c);
  for (const Rect& r : clip.rects()) {
    const Coord fixedLo = horizontal ? r.top : r.left, fixedHi = horizontal ? r.bottom : r.right;
    if (fixed < fixedLo || fixed >= fixedHi) continue;
    Coord a = std::max<Coord>(lo, horizontal ? r.left : r.top);
    const Coord b = std::min<Coord>(hi, horizontal ? r.right : r.bottom);
    if (((a - start + phase) & 1) != 0) ++a;
    if (horizontal) {
      DotRow(screen.row(static_cast<int>(fixed)), a, b, v);
      continue;
    }
    for (Coord p = a; p < b; p += 2) screen.row(static_cast<int>(p))[fixed] = v;
  }
}

}  // namespace

DeviceContext::DeviceContext(Framebuffer& screen, const Font& font, Point origin, Region clip,
                             TraceSink* trace)
    : screen_(&screen), font_(font), origin_(origin), clip_(std::move(clip)), trace_(trace) {
  clip_.intersect(screen.bounds());
  clipBounds_ = clip_.bounds();
}

DeviceContext::~DeviceContext() {
  settleEraseBeforeDrawing();
  if (onRelease_) onRelease_();
}

DeviceContext::DeviceContext(DeviceContext&& other) noexcept
    : screen_(other.screen_),
      font_(other.font_),
      origin_(other.origin_),
      clip_(std::move(other.clip_)),
      clipBounds_(other.clipBounds_),
      trace_(other.trace_),
      traceSuspended_(other.traceSuspended_),
      onRelease_(std::move(other.onRelease_)),
      textColor_(other.textColor_),
      bkColor_(other.bkColor_),
      pen_(other.pen_),
      brush_(other.brush_),
      position_(other.position_),
      pendingErase_(std::move(other.pendingErase_)),
      eraseColor_(other.eraseColor_),
      eraseFree_(other.eraseFree_),
      erased_(std::move(other.erased_)) {
  // The moved-from context must neither release nor draw.
  other.onRelease_ = nullptr;
  other.pendingErase_.clear();
  other.clip_.clear();
  other.clipBounds_ = {};
  other.trace_ = nullptr;
}

void DeviceContext::onRelease(std::function<void()> callback) { onRelease_ = std::move(callback); }


Rect DeviceContext::clipBox() const { return clipBounds_.translated(-origin_.x, -origin_.y); }

void DeviceContext::traceEvent(std::string_view line) {
  if (tracing()) trace_->write(line);
}

// --- the deferred erase ---

void DeviceContext::deferErase(Region region, Color background) {
  settleEraseBeforeDrawing();
  region.intersect(screen_->bounds());
  erased_ = region;
  pendingErase_ = std::move(region);
  eraseColor_ = background;
  eraseFree_ = {};
}

bool DeviceContext::erasedWith(Color c, const Rect& clientBox) const {
  if (c != eraseColor_) return false;
  const Rect box = clientBox.translated(origin_.x, origin_.y);
  const std::vector<Rect>& rects = erased_.rects();
  return std::any_of(rects.begin(), rects.end(), [&](const Rect& r) { return Inside(box, r); });
}

void DeviceContext::settleErase() {
  for (const Rect& r : pendingErase_.rects()) screen_->fill(r, eraseColor_);
  pendingErase_.clear();
  eraseFree_ = {};
}

// --- the clipping point: every primitive ends in these ---

bool DeviceContext::reachesClip(Coord left, Coord top, Coord right, Coord bottom) const {
  return !clip_.empty() && left < clipBounds_.right && right > clipBounds_.left &&
         top < clipBounds_.bottom && bottom > clipBounds_.top;
}

void DeviceContext::plot(int x, int y, Color c) {
  settleEraseBeforeDrawing();
  if (!clipBounds_.contains({x, y})) return;
  for (const Rect& r : clip_.rects()) {
    if (r.contains({x, y})) {
      screen_->row(y)[x] = Framebuffer::pack(c);
      return;
    }
  }
}

void DeviceContext::plotClipped(Coord x, Coord y, Color c) {
  if (x < clipBounds_.left || x >= clipBounds_.right || y < clipBounds_.top ||
      y >= clipBounds_.bottom)
    return;
  plot(static_cast<int>(x), static_cast<int>(y), c);
}

inline Rect DeviceContext::clampedBox(Coord left, Coord top, Coord right, Coord bottom) const {
  return {clampToInt(left, clipBounds_.left, clipBounds_.right), clampToInt(top, clipBounds_.top, clipBounds_.bottom),
          clampToInt(right, clipBounds_.left, clipBounds_.right),
          clampToInt(bottom, clipBounds_.top, clipBounds_.bottom)};
}

// An opaque box, drawn part by part (box within one clip rectangle) by paintPart,
// taking the place of the deferred erase under it where it can.
template <class PaintPart>
void DeviceContext::paintBox(const Rect& box, bool partOfLarge, PaintPart paintPart) {
  if (box.empty()) return;
  bool coversErase = false;
  if (!pendingErase_.empty()) {
    coversErase = (partOfLarge || IsLargeBox(box)) && pendingErase_.rects().size() < kMostPendingEraseRects;
    // Inside a box that took the erase's place there is nothing left to erase: the
    // marks and texts drawn over a panel leave the rest of the erase pending.
    if (!coversErase && !Inside(box, eraseFree_)) settleErase();
  }
  // Most boxes lie inside one rectangle of the clip, and a run of small ones mostly
  // inside the one the last lay in: that one is tried first. (The clip's rectangles
  // are disjoint: no other meets a box inside one.)
  const std::vector<Rect>& rects = clip_.rects();
  if (lastClipRect_ < rects.size() && Inside(box, rects[lastClipRect_])) {
    if (coversErase) {
      pendingErase_.subtract(box);
      if (Area(box) >= Area(eraseFree_)) eraseFree_ = box;
    }
    paintPart(box);
    return;
  }
  for (size_t i = 0; i < rects.size(); ++i) {
    const Rect part = box.intersected(rects[i]);
    if (part.empty()) continue;
    if (coversErase) pendingErase_.subtract(part);
    paintPart(part);
    if (part == box) {
      lastClipRect_ = i;
      // The clip's rectangles are disjoint: no other meets the box. The largest box
      // that took the erase's place whole is remembered.
      if (coversErase && Area(box) >= Area(eraseFree_)) eraseFree_ = box;
      break;
    }
  }
}

void DeviceContext::fillBox(Coord left, Coord top, Coord right, Coord bottom, Color c, bool partOfLarge) {
  const std::uint32_t v = Framebuffer::pack(c);
  // The many small boxes inside the clip rectangle the last one lay in, with no erase
  // under them: nothing to cut, nothing to erase.
  if (left < right && top < bottom && drawsStraight(left, top, right, bottom)) {
    screen_->fillRows(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                      static_cast<int>(bottom), v);
    return;
  }
  paintBox(clampedBox(left, top, right, bottom), partOfLarge,
           [&](const Rect& part) { screen_->fillRows(part.left, part.top, part.right, part.bottom, v); });
}

// --- lines ---

bool DeviceContext::drawsStraight(Coord left, Coord top, Coord right, Coord bottom) const {
  const std::vector<Rect>& rects = clip_.rects();
  if (lastClipRect_ >= rects.size()) return false;
  auto within = [&](const Rect& r) { return left >= r.left && top >= r.top && right <= r.right && bottom <= r.bottom; };
  // Inside a box that took the deferred erase's place there is nothing to erase (the
  // charts' lines over their panel): paintBox would draw there at once too.
  return within(rects[lastClipRect_]) && (pendingErase_.empty() || within(eraseFree_));
}

void DeviceContext::strokeSolid(Coord x1, Coord y1, Coord x2, Coord y2, int width, Color c) {
  const LineWalk line(x1, y1, x2, y2);
  if (line.n == 0 || clip_.empty()) return;
  const Coord half = width / 2;  // the pen's square starts half its width before the point

  if (width <= kMostRunPenWidth) {
    // Points in a row along the major axis with the same minor coordinate form a
    // run; the pen's squares over a run are one box. Only points whose square can
    // reach the clip are visited.
    const Coord lo = (line.xMajor ? clipBounds_.left : clipBounds_.top) - width;
    const Coord hi = (line.xMajor ? clipBounds_.right : clipBounds_.bottom) + width;
    const auto [from, to] = line.majorRange(lo, hi);
    bool inRun = false;
    Coord runX0 = 0, runY0 = 0, runX1 = 0, runY1 = 0;
    auto flush = [&] {
      fillBox(std::min(runX0, runX1) - half, std::min(runY0, runY1) - half,
              std::max(runX0, runX1) - half + width, std::max(runY0, runY1) - half + width, c);
    };
    line.walk(from, to, [&](Coord, Coord x, Coord y) {
      const bool sameRun = inRun && (line.xMajor ? y == runY1 : x == runX1);
      if (!sameRun) {
        if (inRun) flush();
        runX0 = x;
        runY0 = y;
        inRun = true;
      }
      runX1 = x;
      runY1 = y;
    });
    if (inRun) flush();
    return;
  }

  // A very wide pen: per screen row, the squares covering it are a run of
  // consecutive points, and their union on that row is one span.
  const Coord yFirst = line.yAt(0), yLast = line.yAt(line.n - 1);
  const bool yRises = line.dy >= 0;
  const Coord rowFrom = std::max<Coord>(clipBounds_.top, std::min(yFirst, yLast) - half);
  const Coord rowTo = std::min<Coord>(clipBounds_.bottom - 1, std::max(yFirst, yLast) - half + width - 1);
  for (Coord row = rowFrom; row <= rowTo; ++row) {
    // Point i covers this row when yAt(i) is in [lowY, highY].
    const Coord lowY = row + half - width + 1, highY = row + half;
    Coord first = 0, last = 0;
    if (yRises) {
      first = firstTrue(0, line.n - 1, [&](Coord i) { return line.yAt(i) >= lowY; });
      last = firstTrue(0, line.n - 1, [&](Coord i) { return line.yAt(i) > highY; }) - 1;
    } else {
      first = firstTrue(0, line.n - 1, [&](Coord i) { return line.yAt(i) <= highY; });
      last = firstTrue(0, line.n - 1, [&](Coord i) { return line.yAt(i) < lowY; }) - 1;
    }
    if (first > last) continue;
    const Coord xa = line.xAt(first), xb = line.xAt(last);
    fillBox(std::min(xa, xb) - half, row, std::max(xa, xb) - half + width, row + 1, c);
  }
}

int DeviceContext::strokeDotted(Coord x1, Coord y1, Coord x2, Coord y2, int phase, Color c) {
  const LineWalk line(x1, y1, x2, y2);
  if (line.n == 0) return phase;
  if (!clip_.empty() && (line.dx == 0 || line.dy == 0)) {
    settleEraseBeforeDrawing();
    DotAxisLine(*screen_, clip_, line, phase, c);
  } else if (drawsStraight(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1)) {
    // Inside one clip rectangle with nothing to erase under it: each dot straight to
    // the screen, with no clip lookup per dot.
    const std::uint32_t v = Framebuffer::pack(c);
    line.walk(0, line.n - 1, [&](Coord i, Coord x, Coord y) {
      if (((i + phase) & 1) == 0) screen_->row(static_cast<int>(y))[x] = v;
    });
  } else if (!clip_.empty()) {
    const Coord lo = line.xMajor ? clipBounds_.left : clipBounds_.top;
    const Coord hi = (line.xMajor ? clipBounds_.right : clipBounds_.bottom) - 1;
    const auto [from, to] = line.majorRange(lo, hi);
    line.walk(from, to, [&](Coord i, Coord x, Coord y) {
      if (((i + phase) & 1) == 0) plotClipped(x, y, c);
    });
  }
  return static_cast<int>((phase + line.n) & 1);
}

// The trace lines are made out of line: the drawing calls stay small without them.
void DeviceContext::traceLineTo(Point from, Point to) {
  traceEvent("lineto " + std::to_string(from.x) + ' ' + std::to_string(from.y) + ' ' + std::to_string(to.x) + ' ' +
             std::to_string(to.y) + (pen_.style == PenStyle::Dot ? " dot " : " solid ") +
             std::to_string(pen_.width) + ' ' + traceColor(pen_.color));
}

void DeviceContext::traceText(int x, int y, std::string_view drawn) {
  traceEvent("text " + std::to_string(x) + ' ' + std::to_string(y) + ' ' + traceColor(textColor_) + ' ' +
             traceColor(bkColor_) + ' ' + traceQuoted(drawn));
}

void DeviceContext::moveTo(int x, int y) { position_ = {x, y}; }

void DeviceContext::lineTo(int x, int y) {
  const Point from = position_;
  position_ = {x, y};
  stroke(from.x, from.y, x, y);
}

void DeviceContext::line(int x1, int y1, int x2, int y2) {
  position_ = {x2, y2};
  stroke(x1, y1, x2, y2);
}

void DeviceContext::stroke(int fromX, int fromY, int x, int y) {
  if (tracing()) traceLineTo({fromX, fromY}, {x, y});
  const Coord x1 = Coord{fromX} + origin_.x, y1 = Coord{fromY} + origin_.y;
  const Coord x2 = Coord{x} + origin_.x, y2 = Coord{y} + origin_.y;
  if (pen_.style == PenStyle::Solid && pen_.width <= kMostRunPenWidth) {
    // Most lines lie inside the clip rectangle the last box lay in, as they do when
    // their end points' squares do: drawn straight, without clipping a box per run.
    const int width = effectiveWidth(pen_);
    const Coord half = width / 2;
    if (drawsStraight(x1 - half, y1 - half, x1 - half + width, y1 - half + width) &&
        drawsStraight(x2 - half, y2 - half, x2 - half + width, y2 - half + width)) {
      const Point to{x, y};
      StrokeStraight(*screen_, static_cast<int>(x1), static_cast<int>(y1), {&to, 1}, origin_, width,
                     Framebuffer::pack(pen_.color));
      return;
    }
  }
  if (pen_.style == PenStyle::Solid && (x1 == x2 || y1 == y2)) {
    // Horizontal and vertical lines, most of what the windows draw: all points (the
    // end point left out) are one run, so the pen's squares make one box, which
    // fillBox cuts to the clip.
    if (x1 == x2 && y1 == y2) return;
    const Coord xLast = x2 == x1 ? x1 : x2 + (x2 > x1 ? -1 : 1);
    const Coord yLast = y2 == y1 ? y1 : y2 + (y2 > y1 ? -1 : 1);
    fillPenSquares(x1, y1, xLast, yLast);
    return;
  }
  // A dotted pen is always one pixel wide.
  const int width = pen_.style == PenStyle::Dot ? 1 : effectiveWidth(pen_);
  const Coord half = width / 2;
  if (!reachesClip(std::min(x1, x2) - half, std::min(y1, y2) - half,
                   std::max(x1, x2) - half + width, std::max(y1, y2) - half + width))
    return;
  if (pen_.style == PenStyle::Dot)
    strokeDotted(x1, y1, x2, y2, 0, pen_.color);
  else
    strokeSolid(x1, y1, x2, y2, width, pen_.color);
}

void DeviceContext::polylineTo(std::span<const Point> points) {
  if (points.empty()) return;
  const Point start = position_;
  // The path's squares inside the clip rectangle the last box lay in (the trend line,
  // its hundreds of short steps): drawn in one loop, without a check per line.
  bool straight = pen_.style == PenStyle::Solid && pen_.width <= kMostRunPenWidth;
  if (straight) {
    Point least = start, most = start;
    for (const Point& p : points) {
      least = {std::min(least.x, p.x), std::min(least.y, p.y)};
      most = {std::max(most.x, p.x), std::max(most.y, p.y)};
    }
    const Coord width = effectiveWidth(pen_), half = width / 2;
    straight = drawsStraight(Coord{least.x} + origin_.x - half, Coord{least.y} + origin_.y - half,
                             Coord{most.x} + origin_.x - half + width, Coord{most.y} + origin_.y - half + width);
  }
  if (!straight) {
    for (const Point& p : points) lineTo(p.x, p.y);
    return;
  }
  if (tracing()) {
    Point from = start;
    for (const Point& p : points) traceLineTo(std::exchange(from, p), p);
  }
  position_ = points.back();
  StrokeStraight(*screen_, start.x + origin_.x, start.y + origin_.y, points, origin_, effectiveWidth(pen_),
                 Framebuffer::pack(pen_.color));
}

void DeviceContext::verticalLines(int x, int count, int top, int bottom) {
  if (count <= 0) return;
  if (pen_.style != PenStyle::Solid || top == bottom) {
    for (int i = 0; i < count; ++i) {
      moveTo(x + i, top);
      lineTo(x + i, bottom);
    }
    return;
  }
  if (tracing())
    for (int i = 0; i < count; ++i) traceLineTo({x + i, top}, {x + i, bottom});
  position_ = {x + count - 1, bottom};
  // Each line is the box lineTo makes of it; side by side they make one.
  const Coord first = Coord{x} + origin_.x;
  const Coord y1 = Coord{top} + origin_.y, y2 = Coord{bottom} + origin_.y;
  fillPenSquares(first, y1, first + count - 1, y2 + (y2 > y1 ? -1 : 1));
}

DeviceContext::CombPixels DeviceContext::combPixels(std::span<const int> xs, int top, int bottom) const {
  const int width = effectiveWidth(pen_), half = width / 2;
  const auto [least, most] = std::minmax_element(xs.begin(), xs.end());
  const Coord y1 = Coord{top} + origin_.y, y2 = Coord{bottom} + origin_.y;
  const Coord yLast = y2 + (y2 > y1 ? -1 : 1);  // the end point left out
  return {width, half, Coord{*least} + origin_.x - half, std::min(y1, yLast) - half,
          Coord{*most} + origin_.x - half + width, std::max(y1, yLast) - half + width};
}

void DeviceContext::verticalLinesAt(std::span<const int> xs, int top, int bottom) {
  if (xs.empty()) return;
  if (pen_.style == PenStyle::Solid && pen_.width <= kMostRunPenWidth && top != bottom) {
    const CombPixels comb = combPixels(xs, top, bottom);
    if (drawsStraight(comb.left, comb.top, comb.right, comb.bottom)) {
      if (tracing())
        for (const int x : xs) traceLineTo({x, top}, {x, bottom});
      position_ = {xs.back(), bottom};
      FillColumns(*screen_, xs, origin_.x - comb.half, static_cast<int>(comb.top), static_cast<int>(comb.bottom),
                  comb.width, Framebuffer::pack(pen_.color));
      return;
    }
  }
  for (const int x : xs) line(x, top, x, bottom);
}

void DeviceContext::fillPenSquares(Coord xa, Coord ya, Coord xb, Coord yb) {
  const int width = effectiveWidth(pen_);
  const Coord half = width / 2;
  fillBox(std::min(xa, xb) - half, std::min(ya, yb) - half, std::max(xa, xb) - half + width,
          std::max(ya, yb) - half + width, pen_.color);
}

// --- rectangles ---

void DeviceContext::outlineRect(Coord left, Coord top, Coord right, Coord bottom, bool large) {
  // The pen runs along the border pixels (left, top)-(right-1, bottom-1).
  const Coord r = right - 1, b = bottom - 1;
  if (pen_.style == PenStyle::Dot) {
    int phase = 0;
    phase = strokeDotted(left, top, r, top, phase, pen_.color);
    phase = strokeDotted(r, top, r, b, phase, pen_.color);
    phase = strokeDotted(r, b, left, b, phase, pen_.color);
    strokeDotted(left, b, left, top, phase, pen_.color);
    if (r == left && b == top) plotClipped(left, top, pen_.color);
    return;
  }
  const int w = effectiveWidth(pen_);
  const Coord h = w / 2;
  if (r - left <= w || b - top <= w) {
    // The four sides cover the whole box (the small marks many charts draw): one fill.
    fillBox(left - h, top - h, r - h + w, b - h + w, pen_.color, large);
    return;
  }
  fillBox(left - h, top - h, r - h + w, top - h + w, pen_.color, large);  // top
  fillBox(left - h, b - h, r - h + w, b - h + w, pen_.color, large);      // bottom
  fillBox(left - h, top - h, left - h + w, b - h + w, pen_.color, large); // left
  fillBox(r - h, top - h, r - h + w, b - h + w, pen_.color, large);       // right
}

void DeviceContext::rectangle(int left, int top, int right, int bottom) { rectangle(left, top, right, bottom, Rect{}); }

void DeviceContext::rectangle(int left, int top, int right, int bottom, const Rect& unfilled) {
  if (right <= left || bottom <= top) return;
  const Coord l = Coord{left} + origin_.x, t = Coord{top} + origin_.y;
  const Coord r = Coord{right} + origin_.x, b = Coord{bottom} + origin_.y;
  // The outline may stick out by up to a pen's width.
  const Coord reach = pen_.style == PenStyle::Dot ? 1 : effectiveWidth(pen_);
  if (!reachesClip(l - reach, t - reach, r + reach, b + reach)) return;
  // A large rectangle takes the deferred erase's place with its sides too, however
  // narrow: with its inside they cover it whole.
  const bool large = !pendingErase_.empty() && IsLargeBox(clampedBox(l, t, r, b));
  if (pen_.style == PenStyle::Dot) {
    fillBox(l, t, r, b, brush_.color, large);
  } else {
    // The brush shows only inside the pen's sides: fill just that, so no pixel is
    // filled twice. The small marks have no inside.
    const int w = effectiveWidth(pen_);
    const Coord h = w / 2;
    if (r - 1 - h > l - h + w && b - 1 - h > t - h + w)
      fillAround(l - h + w, t - h + w, r - 1 - h, b - 1 - h, unfilled, brush_.color, large);
  }
  outlineRect(l, t, r, b, large);
}

void DeviceContext::fillAround(Coord left, Coord top, Coord right, Coord bottom, const Rect& unfilled, Color c,
                               bool partOfLarge) {
  const Coord holeLeft = std::clamp<Coord>(Coord{unfilled.left} + origin_.x, left, right);
  const Coord holeRight = std::clamp<Coord>(Coord{unfilled.right} + origin_.x, holeLeft, right);
  const Coord holeTop = std::clamp<Coord>(Coord{unfilled.top} + origin_.y, top, bottom);
  const Coord holeBottom = std::clamp<Coord>(Coord{unfilled.bottom} + origin_.y, holeTop, bottom);
  if (holeLeft == holeRight || holeTop == holeBottom) {
    fillBox(left, top, right, bottom, c, partOfLarge);
    return;
  }
  fillBox(left, top, right, holeTop, c, partOfLarge);                // above
  fillBox(left, holeTop, holeLeft, holeBottom, c, partOfLarge);      // beside, left
  fillBox(holeRight, holeTop, right, holeBottom, c, partOfLarge);    // beside, right
  fillBox(left, holeBottom, right, bottom, c, partOfLarge);          // below
}

void DeviceContext::fillWithVerticalLines(const Rect& box, Color background, std::span<const int> xs, int top,
                                          int bottom) {
  if (box.empty() || clip_.empty()) return verticalLinesAt(xs, top, bottom);
  const Coord left = Coord{box.left} + origin_.x, right = Coord{box.right} + origin_.x;
  const Coord boxTop = Coord{box.top} + origin_.y, boxBottom = Coord{box.bottom} + origin_.y;
  if (xs.empty() || pen_.style != PenStyle::Solid || pen_.width > kMostRunPenWidth || top == bottom) {
    fillRect(box, background);
    return verticalLinesAt(xs, top, bottom);
  }
  // The lines' pixels, as verticalLinesAt draws them.
  const CombPixels comb = combPixels(xs, top, bottom);
  const int width = comb.width, half = comb.half;
  const Coord rowsTop = comb.top, rowsBottom = comb.bottom;
  if (comb.left < left || comb.right > right || rowsTop < boxTop || rowsBottom > boxBottom) {
    fillRect(box, background);
    return verticalLinesAt(xs, top, bottom);
  }
  if (tracing())
    for (const int x : xs) traceLineTo({x, top}, {x, bottom});
  position_ = {xs.back(), bottom};
  const bool large = !pendingErase_.empty() && IsLargeBox(clampedBox(left, boxTop, right, boxBottom));
  fillBox(left, boxTop, right, rowsTop, background, large);        // above the lines
  fillBox(left, rowsBottom, right, boxBottom, background, large);  // below them
  const Rect across = clampedBox(left, rowsTop, right, rowsBottom);
  if (across.empty()) return;
  // One row across the lines, from the first visible pixel on.
  std::array<std::uint32_t, Framebuffer::kWidth> row;
  const int rowWidth = across.width();
  std::fill_n(row.begin(), rowWidth, Framebuffer::pack(background));
  const std::uint32_t ink = Framebuffer::pack(pen_.color);
  for (const int x : xs) {
    const Coord from = std::max<Coord>(Coord{x} + origin_.x - half, across.left);
    const Coord to = std::min<Coord>(Coord{x} + origin_.x - half + width, across.right);
    for (Coord p = from; p < to; ++p) row[static_cast<size_t>(p - across.left)] = ink;
  }
  paintBox(across, large, [&](const Rect& part) {
    CopyRowDown(screen_->row(part.top) + part.left, part.height(), row.data() + (part.left - across.left),
                part.width());
  });
}

void DeviceContext::fillRect(const Rect& rect, Color c) {
  if (rect.empty() || clip_.empty()) return;
  fillBox(Coord{rect.left} + origin_.x, Coord{rect.top} + origin_.y,
          Coord{rect.right} + origin_.x, Coord{rect.bottom} + origin_.y, c);
}

// --- text ---

void DeviceContext::textOut(int x, int y, std::string_view text, int count) {
  const size_t n = std::min<size_t>(text.size(), static_cast<size_t>(std::max(count, 0)));
  const std::string_view drawn = text.substr(0, n);
  if (tracing()) traceText(x, y, drawn);
  if (drawn.empty()) return;

  // One opaque box of the cells, with the ink kept inside it.
  const Coord left = Coord{x} + origin_.x, top = Coord{y} + origin_.y;
  Coord right = left;
  for (char ch : drawn) right += font_.advance(static_cast<unsigned char>(ch));
  const Coord bottom = top + Font::kCellHeight;
  if (drawsStraight(left, top, right, bottom)) {
    WriteWholeText(font_, drawn, screen_->data(), static_cast<int>(left), static_cast<int>(top),
                   static_cast<int>(right), Framebuffer::pack(bkColor_), Framebuffer::pack(textColor_));
    return;
  }
  if (!reachesClip(left, top, right, bottom)) return;
  paintBox(clampedBox(left, top, right, bottom), false,
           [&](const Rect& part) { writeTextPart(part, left, top, drawn); });
}

// The text's pixels inside `part` (see WriteTextCells).
void DeviceContext::writeTextPart(const Rect& part, Coord left, Coord top, std::string_view drawn) {
  WriteTextCells(font_, drawn, left, top, screen_->data(), part.left, part.top, part.right, part.bottom,
                 Framebuffer::pack(bkColor_), Framebuffer::pack(textColor_));
}

// --- pictures ---

void DeviceContext::drawBitmap(const Bitmap& bitmap, int x, int y) {
  if (tracing()) {
    traceEvent("bitmap " + bitmap.name + ' ' + std::to_string(x) + ' ' + std::to_string(y) + ' ' +
               std::to_string(bitmap.width) + ' ' + std::to_string(bitmap.height));
  }
  if (bitmap.width <= 0 || bitmap.height <= 0 || clip_.empty()) return;
  if (bitmap.pixels.size() < static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height))
    return;  // a malformed picture is not drawn rather than read out of bounds
  const Coord left = Coord{x} + origin_.x, top = Coord{y} + origin_.y;
  const Rect box{clampToInt(left, clipBounds_.left, clipBounds_.right),
                 clampToInt(top, clipBounds_.top, clipBounds_.bottom),
                 clampToInt(left + bitmap.width, clipBounds_.left, clipBounds_.right),
                 clampToInt(top + bitmap.height, clipBounds_.top, clipBounds_.bottom)};
  if (box.empty()) return;
  settleEraseBeforeDrawing();  // transparent pixels show what is under the picture
  for (const Rect& r : clip_.rects()) {
    const Rect part = box.intersected(r);
    for (int sy = part.top; sy < part.bottom; ++sy) {
      std::uint32_t* row = screen_->row(sy) + part.left;
      const Color* source = bitmap.pixels.data() + static_cast<size_t>(sy - top) * static_cast<size_t>(bitmap.width) +
                            static_cast<size_t>(part.left - left);
      CopyPictureRow(row, source, part.width(), bitmap.transparent.has_value(),
                     Framebuffer::pack(bitmap.transparent.value_or(Color{})));
    }
  }
}

}  // namespace platform

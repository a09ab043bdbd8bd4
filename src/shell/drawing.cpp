#include "shell/drawing.h"

#include <algorithm>
#include <array>
#include <limits>

#include "resources/palette.h"

namespace lotto {

namespace {

using platform::Brush;
using platform::Pen;

std::string styleName(PenStyle style) { return style == PenStyle::Dot ? "dot" : "solid"; }

std::string coords(int a, int b, int c, int d) {
  return std::to_string(a) + ' ' + std::to_string(b) + ' ' + std::to_string(c) + ' ' +
         std::to_string(d);
}

// "box ..." or "outline ...": out of line, so that the calls drawn untraced, most of
// them the many small marks of the charts, do not set up its strings' stack space.
[[gnu::noinline, gnu::cold]] void TraceShape(DeviceContext& dc, std::string_view kind, int left, int top,
                                             int right, int bottom, int width, Color colour) {
  dc.traceEvent(std::string(kind) + ' ' + coords(left, top, right, bottom) + ' ' + std::to_string(width) + ' ' +
                platform::traceColor(colour));
}

// "line ...", out of line for the same reason.
[[gnu::noinline, gnu::cold]] void TraceLine(DeviceContext& dc, int x1, int y1, int x2, int y2, PenStyle style,
                                            int width, Color colour) {
  dc.traceEvent("line " + coords(x1, y1, x2, y2) + ' ' + styleName(style) + ' ' + std::to_string(width) + ' ' +
                platform::traceColor(colour));
}

}  // namespace

void DrawLine(DeviceContext& dc, int x1, int y1, int x2, int y2, PenStyle style, int width,
              Color colour) {
  if (dc.tracing()) TraceLine(dc, x1, y1, x2, y2, style, width, colour);
  DeviceContext::TraceSuspension quiet(dc);
  const Pen previous = dc.selectPen(Pen{style, width, colour});
  dc.line(x1, y1, x2, y2);
  dc.selectPen(previous);
}

void TraceVerticalLines(DeviceContext& dc, std::span<const int> xs, int top, int bottom, PenStyle style, int width,
                        Color colour) {
  if (dc.tracing())
    for (const int x : xs) TraceLine(dc, x, top, x, bottom, style, width, colour);
}

void DrawVerticalLines(DeviceContext& dc, std::span<const int> xs, int top, int bottom, PenStyle style, int width,
                       Color colour) {
  TraceVerticalLines(dc, xs, top, bottom, style, width, colour);
  DeviceContext::TraceSuspension quiet(dc);
  const Pen previous = dc.selectPen(Pen{style, width, colour});
  dc.verticalLinesAt(xs, top, bottom);
  dc.selectPen(previous);
}

void DrawVerticalLinesOn(DeviceContext& dc, const platform::Rect& band, std::span<const int> xs, int top, int bottom,
                         PenStyle style, int width, Color colour) {
  TraceVerticalLines(dc, xs, top, bottom, style, width, colour);
  DeviceContext::TraceSuspension quiet(dc);
  const Pen previous = dc.selectPen(Pen{style, width, colour});
  dc.fillWithVerticalLines(band, palette::LightGrey, xs, top, bottom);
  dc.selectPen(previous);
}

void TraceFramedBox(DeviceContext& dc, int left, int top, int right, int bottom, int width, Color colour) {
  if (dc.tracing()) TraceShape(dc, "box", left, top, right, bottom, width, colour);
}

void DrawFramedBox(DeviceContext& dc, int left, int top, int right, int bottom, int width,
                   Color colour) {
  DrawFramedBox(dc, left, top, right, bottom, width, colour, platform::Rect{});
}

void DrawFramedBox(DeviceContext& dc, int left, int top, int right, int bottom, int width, Color colour,
                   const platform::Rect& unfilled) {
  TraceFramedBox(dc, left, top, right, bottom, width, colour);
  if (width == 1 && (right - left <= 2 || bottom - top <= 2) && unfilled.empty()) {
    // The small marks of the charts: a one-pixel pen's sides cover a box this narrow
    // whole and leave the brush nothing, so the box is one fill of the pen's colour.
    dc.fillRect({left, top, right, bottom}, colour);
    return;
  }
  DeviceContext::TraceSuspension quiet(dc);
  const Pen previousPen = dc.selectPen(Pen{PenStyle::Solid, width, colour});
  const Brush previousBrush = dc.selectBrush(Brush{palette::LightGrey});
  dc.rectangle(left, top, right, bottom, unfilled);
  dc.selectBrush(previousBrush);
  dc.selectPen(previousPen);
}

void TraceOutline(DeviceContext& dc, int left, int top, int right, int bottom, int width, Color colour) {
  if (dc.tracing()) TraceShape(dc, "outline", left, top, right, bottom, width, colour);
}

void DrawOutline(DeviceContext& dc, int left, int top, int right, int bottom, int width,
                 Color colour) {
  TraceOutline(dc, left, top, right, bottom, width, colour);
  DeviceContext::TraceSuspension quiet(dc);
  const Pen previous = dc.selectPen(Pen{PenStyle::Solid, width, colour});
  // One path: its four sides checked against the clip once, not one by one.
  const std::array<platform::Point, 4> corners{{{right, top}, {right, bottom}, {left, bottom}, {left, top}}};
  dc.moveTo(left, top);
  dc.polylineTo(corners);
  dc.selectPen(previous);
}

void DrawFramedBoxOverGrey(DeviceContext& dc, int left, int top, int right, int bottom, int width,
                           Color colour) {
  // A box no larger than its frame has no inside to leave out.
  if (right - left <= 2 * width || bottom - top <= 2 * width) {
    DrawFramedBox(dc, left, top, right, bottom, width, colour);
    return;
  }
  TraceFramedBox(dc, left, top, right, bottom, width, colour);
  DeviceContext::TraceSuspension quiet(dc);
  // The box's frame runs along its border pixels, the last column and row inside.
  DrawOutline(dc, left, top, right - 1, bottom - 1, width, colour);
}

void WriteText(DeviceContext& dc, int x, int y, std::string_view text) {
  const size_t count = std::min<size_t>(text.size(), std::numeric_limits<int>::max());
  dc.textOut(x, y, text, static_cast<int>(count));
}

}  // namespace lotto

#pragma once
// The three drawing operations every paint uses, and the text formatting rules
// (figures/figure_text.h).
// Each operation creates its own pen (and brush), selects it, draws, selects the
// previous objects back, and traces itself as one event.

#include <span>
#include <string>
#include <string_view>

#include "figures/figure_text.h"
#include "platform/device_context.h"

namespace lotto {

using platform::Color;
using platform::DeviceContext;
using platform::PenStyle;

void DrawLine(DeviceContext& dc, int x1, int y1, int x2, int y2, PenStyle style, int width,
              Color colour);
// DrawLine(dc, x, top, x, bottom, style, width, colour) for each x in turn, each traced
// as its own `line`: a chart's bars or ticks in one call, drawn row by row.
void DrawVerticalLines(DeviceContext& dc, std::span<const int> xs, int top, int bottom, PenStyle style, int width,
                       Color colour);
// The same over `band` filled with the panels' light grey first: the bars over the part
// of a panel DrawFramedBox left unfilled, the band's rows made once and copied.
void DrawVerticalLinesOn(DeviceContext& dc, const platform::Rect& band, std::span<const int> xs, int top, int bottom,
                         PenStyle style, int width, Color colour);
// The `line` lines DrawVerticalLines traces, alone (only while tracing): for bars
// drawn with their panel before the chart's other marks.
void TraceVerticalLines(DeviceContext& dc, std::span<const int> xs, int top, int bottom, PenStyle style, int width,
                        Color colour);
void DrawFramedBox(DeviceContext& dc, int left, int top, int right, int bottom, int width,
                   Color colour);
// The same, its inside left as it was in `unfilled` (client coordinates), which the
// paint fills itself with the bars that stand there (DrawVerticalLinesOn).
void DrawFramedBox(DeviceContext& dc, int left, int top, int right, int bottom, int width, Color colour,
                   const platform::Rect& unfilled);
void DrawOutline(DeviceContext& dc, int left, int top, int right, int bottom, int width,
                 Color colour);
// Every pixel DrawOutline's pen can set: its square on each corner, reaching half its
// width before the corner and the rest after. (DrawFramedBox's frame is the outline of
// (left, top)-(right - 1, bottom - 1).)
constexpr platform::Rect OutlinePixels(int left, int top, int right, int bottom, int width) {
  const int w = width < 1 ? 1 : width, reach = w / 2;
  return {left - reach, top - reach, right - reach + w, bottom - reach + w};
}
// DrawFramedBox where the caller knows the box's inside is light grey already (an
// erase just put it there): traced as the box, only its frame drawn.
void DrawFramedBoxOverGrey(DeviceContext& dc, int left, int top, int right, int bottom, int width, Color colour);
// The `box` line DrawFramedBox traces, alone (only while tracing): for marks traced as
// the boxes they are but drawn together, as a comb of one-pixel lines.
void TraceFramedBox(DeviceContext& dc, int left, int top, int right, int bottom, int width, Color colour);
// The `outline` line DrawOutline traces, alone (only while tracing): for an outline
// whose pixels the caller knows are of its colour already.
void TraceOutline(DeviceContext& dc, int left, int top, int right, int bottom, int width, Color colour);

// Writes the whole text (its length as the character count).
void WriteText(DeviceContext& dc, int x, int y, std::string_view text);

}  // namespace lotto

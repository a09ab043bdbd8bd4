#pragma once
// The three drawing operations every paint uses, and the text formatting rules.
// Each operation creates its own pen (and brush), selects it, draws, selects the
// previous objects back, and traces itself as one event.

#include <string>
#include <string_view>

#include "platform/device_context.h"

namespace lotto {

using platform::Color;
using platform::DeviceContext;
using platform::PenStyle;

void DrawLine(DeviceContext& dc, int x1, int y1, int x2, int y2, PenStyle style, int width,
              Color colour);
void DrawFramedBox(DeviceContext& dc, int left, int top, int right, int bottom, int width,
                   Color colour);
void DrawOutline(DeviceContext& dc, int left, int top, int right, int bottom, int width,
                 Color colour);

// An integer right-aligned in `width` characters with leading spaces, never cut.
std::string RightAligned(long value, int width);
// A number in four characters, right-aligned in two with a space either side: "  5 ",
// " 15 ", "  0 " for an empty place.
std::string SpacedNumber(int value);
// A real in fixed point with `decimals` decimals, rounded to nearest, "-" when negative.
std::string FixedPoint(double value, int decimals);
// Single spaces put in front until the text has at least `width` characters.
std::string PadLeft(std::string text, int width);
// Writes the whole text (its length as the character count).
void WriteText(DeviceContext& dc, int x, int y, std::string_view text);

}  // namespace lotto

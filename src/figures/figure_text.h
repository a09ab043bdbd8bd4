#pragma once
// How figures are written: the text formatting rules every window and report follows.

#include <string>
#include <string_view>

namespace lotto {

// An integer right-aligned in `width` characters with leading spaces, never cut.
std::string RightAligned(long value, int width);
// RightAligned(value, 2) for a value from 0 to 99, made once: the charts and the entry
// grid write all 42 numbers on every paint.
std::string_view TwoDigitText(int value);
// A number in four characters, right-aligned in two with a space either side: "  5 ",
// " 15 ", "  0 " for an empty place.
std::string SpacedNumber(int value);
// A real in fixed point with `decimals` decimals, rounded to nearest, "-" when negative.
std::string FixedPoint(double value, int decimals);
// Single spaces put in front until the text has at least `width` characters.
std::string PadLeft(std::string text, int width);

}  // namespace lotto

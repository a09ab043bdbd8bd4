#include "figures/figure_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <vector>

namespace lotto {

std::string RightAligned(long value, int width) {
  return PadLeft(std::to_string(value), width);
}

std::string_view TwoDigitText(int value) {
  static const std::array<std::string, 100> texts = [] {
    std::array<std::string, 100> made;
    for (int v = 0; v < 100; ++v) made[static_cast<size_t>(v)] = RightAligned(v, 2);
    return made;
  }();
  return texts.at(static_cast<size_t>(value));
}

std::string SpacedNumber(int value) {
  std::string text = " ";
  return text.append(RightAligned(value, 2)).append(" ");
}

std::string FixedPoint(double value, int decimals) {
  // Beyond this printf adds only noise digits of the binary value.
  decimals = std::clamp(decimals, 0, 40);
  // The texts of a paint fit a small buffer: to_chars writes the same digits as
  // printf's "%.*f" without its format parsing and locale.
#ifndef __EMSCRIPTEN__  // its C++ library has no floating-point to_chars
  char small[64];
  const auto [end, error] = std::to_chars(small, small + sizeof small, value, std::chars_format::fixed, decimals);
  if (error == std::errc()) return std::string(small, end);
#endif
  const int size = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  if (size <= 0) return {};
  std::vector<char> buffer(static_cast<size_t>(size) + 1);
  std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
  return std::string(buffer.data(), static_cast<size_t>(size));
}

std::string PadLeft(std::string text, int width) {
  if (width > 0 && text.size() < static_cast<size_t>(width))
    text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  return text;
}

}  // namespace lotto

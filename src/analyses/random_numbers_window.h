#pragma once
// Random Numbers Generator: the suggested set of six numbers, in ascending order, as
// large dot-matrix digits in six coloured boxes that zig-zag between two rows.

#include <array>
#include <cstdint>

#include "platform/geometry.h"
#include "shell/analysis_window.h"

namespace lotto {

// Each digit as 7 rows of 3 dots, top row first. A row is one of seven shapes; shape
// p is the three bits of p + 1, the left column the most significant bit.
struct DigitGlyphs {
  static constexpr int kRows = 7;
  static constexpr int kColumns = 3;
  static constexpr std::array<std::uint8_t, 7> kRowShapes = {
      0b001, 0b010, 0b011, 0b100, 0b101, 0b110, 0b111};
  // For each digit 0..9, the shape numbers of its seven rows.
  static constexpr std::array<std::array<std::uint8_t, kRows>, 10> kShapeOfRow = {{
      {6, 4, 4, 4, 4, 4, 6},
      {1, 1, 1, 1, 1, 1, 1},
      {6, 4, 0, 1, 3, 3, 6},
      {6, 4, 0, 2, 0, 4, 6},
      {3, 4, 4, 6, 0, 0, 0},
      {6, 3, 3, 6, 0, 4, 6},
      {6, 4, 3, 3, 6, 4, 6},
      {6, 0, 0, 1, 1, 3, 3},
      {6, 4, 6, 1, 6, 4, 6},
      {6, 4, 6, 0, 0, 4, 6},
  }};

  // Whether row `row` (0..6) of `digit` has a dot in column `column` (0..2).
  static constexpr bool HasDot(int digit, int row, int column) {
    const int shape = kRowShapes[kShapeOfRow[static_cast<std::size_t>(digit)]
                                            [static_cast<std::size_t>(row)]];
    return (shape >> (kColumns - 1 - column) & 1) != 0;
  }
};

// The border and digit colours of the box at each position of the sorted set.
struct RandomBoxLook {
  platform::Color border;
  platform::Color digits;
};
extern const std::array<RandomBoxLook, 6> kRandomBoxLooks;

class RandomNumbersWindow : public AnalysisWindow {
 public:
  static const WindowDescriptor kDescriptor;
  explicit RandomNumbersWindow(platform::Window* parent);
  // Sorts RandomSet in place into ascending order, then draws it.
  void paint(platform::DeviceContext& dc) override;
};

}  // namespace lotto

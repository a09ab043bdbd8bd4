#include "figures/trend.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "history/dates.h"

namespace lotto {

namespace {
constexpr int kUpForADraw = -6;  // screen y grows downwards
constexpr int kDownForAMiss = 1;

// The draw's six numbers as the low six bytes of a word.
std::uint64_t NumbersOf(const DrawRecord& draw) {
  static_assert(kNumbersPerDraw == 6);
  std::uint64_t word = 0;
  for (int i = 0; i < kNumbersPerDraw; ++i) word |= std::uint64_t{draw[static_cast<std::size_t>(i)]} << (8 * i);
  return word;
}

// The same, read as eight bytes at once from a draw another draw follows: the top two
// bytes are then that one's first numbers, which Holds never looks at.
std::uint64_t NumbersOfFollowed(const DrawRecord& draw) {
  static_assert(sizeof(DrawRecord) == kNumbersPerDraw);
  std::uint64_t word = 0;
  std::memcpy(&word, draw.data(), sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// Whether the low six bytes of `numbers` hold `number` (0 to 255): the number taken
// out of each by exclusive or, and a zero byte looked for with the usual borrow test,
// exact for whether there is one (a borrow runs only upwards, so the top two bytes
// change nothing). No compare and no branch per number, for up to 600 draws a repaint.
bool Holds(std::uint64_t numbers, std::uint8_t number) {
  constexpr std::uint64_t kLowBits = 0x0000010101010101, kHighBits = 0x0000808080808080;
  const std::uint64_t differences = numbers ^ (kLowBits * number);
  return ((differences - kLowBits) & ~differences & kHighBits) != 0;
}
}  // namespace

TrendFigures ComputeTrendFigures(std::span<const DrawRecord> draws, int startDraw, int testedNumber) {
  const int records = static_cast<int>(draws.size());
  TrendFigures f;
  f.span = records - startDraw;
  f.lastDraw = f.span > kTrendDraws ? startDraw + kTrendDraws - 1 : records - 1;
  // Up to 600 draws on every repaint: the step taken as arithmetic, with no branch on
  // whether the number came up (which follows no pattern a branch could guess), and the
  // line written in place. A number no byte holds is in no draw.
  const int first = std::max(startDraw, 0);
  f.line.resize(static_cast<std::size_t>(std::max(f.lastDraw - first + 1, 0)));
  const bool possible = testedNumber >= 0 && testedNumber <= 255;
  const auto number = static_cast<std::uint8_t>(possible ? testedNumber : 0);
  int level = kTrendZeroLine;
  int x = kTrendStartX;
  auto step = [&](std::size_t k, std::uint64_t numbers) {
    const bool drawn = possible && Holds(numbers, number);
    level += kDownForAMiss + (kUpForADraw - kDownForAMiss) * static_cast<int>(drawn);
    f.line[k] = {++x, level};
  };
  // Every draw shown but the archive's last is followed by another.
  const std::size_t shown = f.line.size(), from = static_cast<std::size_t>(first);
  const std::size_t followed = from + shown < draws.size() ? shown : shown - std::min<std::size_t>(shown, 1);
  for (std::size_t k = 0; k < followed; ++k) step(k, NumbersOfFollowed(draws[from + k]));
  for (std::size_t k = followed; k < shown; ++k) step(k, NumbersOf(draws[from + k]));
  return f;
}

std::string TrendDrawCount(int span) {
  if (span > kTrendDraws) return std::to_string(kTrendDraws) + "  Draws";
  if (span == 1) return "1 Draw";
  return std::to_string(span) + "  Draws";
}

std::string TrendEndDate(int drawIndex) {
  const DrawDate date = DateOfDraw(static_cast<std::int16_t>(drawIndex));
  return date.weekday + " " + DateText(date).substr(date.weekday.size());
}

}  // namespace lotto

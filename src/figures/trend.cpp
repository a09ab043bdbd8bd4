#include "figures/trend.h"

#include <algorithm>
#include <cstdint>

#include "history/dates.h"

namespace lotto {

namespace {
constexpr int kUpForADraw = -6;  // screen y grows downwards
constexpr int kDownForAMiss = 1;
}  // namespace

TrendFigures ComputeTrendFigures(std::span<const DrawRecord> draws, int startDraw, int testedNumber) {
  const int records = static_cast<int>(draws.size());
  TrendFigures f;
  f.span = records - startDraw;
  f.lastDraw = f.span > kTrendDraws ? startDraw + kTrendDraws - 1 : records - 1;
  // Up to 600 draws on every repaint: all six numbers compared and the step taken as
  // arithmetic, with no branch on whether the number came up (which follows no pattern
  // a branch could guess), and the line written in place.
  const int first = std::max(startDraw, 0);
  f.line.resize(static_cast<std::size_t>(std::max(f.lastDraw - first + 1, 0)));
  int level = kTrendZeroLine;
  int x = kTrendStartX;
  for (std::size_t k = 0; k < f.line.size(); ++k) {
    bool drawn = false;
    for (const std::uint8_t number : draws[static_cast<std::size_t>(first) + k]) drawn |= number == testedNumber;
    level += kDownForAMiss + (kUpForADraw - kDownForAMiss) * static_cast<int>(drawn);
    f.line[k] = {++x, level};
  }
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

#include "figures/frequency_chart.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace lotto {

namespace {

constexpr double kAxisPixels = 331.0;  // from the axis at 355 up to 24
constexpr double kSmallestScale = 0.1;
constexpr int kMarksEnd = 350;     // marks are counted while they stay below this height
constexpr int kDrawnMarksEnd = 335;  // and drawn only below this one

}  // namespace

FrequencyChartFigures ComputeFrequencyChartFigures(const std::vector<DrawRecord>& archive,
                                                   int lastDraw) {
  DrawCounts counts{};
  const int end = std::min<int>(lastDraw, static_cast<int>(archive.size()) - 1);
  for (int d = 0; d <= end; ++d) CountDraw(counts, archive[d]);
  return FrequencyChartFiguresOf(counts);
}

FrequencyChartFigures FrequencyChartFiguresOf(const DrawCounts& counts) {
  FrequencyChartFigures f;
  f.DrawCount = counts;
  f.highest = 1;
  f.lowest = 32000;
  for (int n = kFirstNumber; n <= kLastNumber; ++n) {
    if (f.DrawCount[n] > f.highest) f.highest = f.DrawCount[n];
    if (f.DrawCount[n] < f.lowest) f.lowest = f.DrawCount[n];
  }
  // All 42 counts equal leave no range to stretch: drawn as for a range of one, as the
  // other count charts do, so every bar is a stub on the axis and the one mark above
  // it is the next count.
  const int range = std::max(1, f.highest - f.lowest);
  f.scale = std::max(kSmallestScale, kAxisPixels / range);
  f.labelStep = static_cast<int>(16.0 / f.scale) + 1;
  return f;
}

const DrawCounts& KeptDrawCounts::countsUpTo(std::span<const DrawRecord> archive, int lastDraw) {
  const auto wanted = static_cast<std::size_t>(std::clamp<long>(long{lastDraw} + 1, 0, static_cast<long>(archive.size())));
  const std::size_t shared = std::min(wanted, counted_.size());
  // Records 0..same-1 are those counted; the rest of the counted ones go, the rest of
  // the wanted ones come.
  std::size_t same = shared;
  if (shared > 0 && std::memcmp(counted_.data(), archive.data(), shared * sizeof(DrawRecord)) != 0)
    same = static_cast<std::size_t>(std::mismatch(counted_.begin(), counted_.begin() + static_cast<long>(shared),
                                                  archive.begin()).first - counted_.begin());
  for (std::size_t d = same; d < counted_.size(); ++d)
    for (std::uint8_t value : counted_[d])
      if (value <= kLastNumber) --counts_[value];
  counted_.resize(same);
  for (std::size_t d = same; d < wanted; ++d) {
    CountDraw(counts_, archive[d]);
    counted_.push_back(archive[d]);
  }
  return counts_;
}

const DrawCounts& KeptDrawCounts::countsUpTo(std::span<const DrawRecord> archive, int lastDraw,
                                             std::uint64_t revision) {
  const Asked asked{revision, archive.data(), archive.size(), lastDraw};
  if (asked_ == asked) {
    // An archive written without ArchiveChanged() would show stale counts: caught here.
    [[maybe_unused]] const DrawCounts kept = counts_;
    assert(countsUpTo(archive, lastDraw) == kept && "DrawArchive changed without ArchiveChanged()");
    return counts_;
  }
  asked_ = asked;
  return countsUpTo(archive, lastDraw);
}

std::vector<chart::AxisMark> FrequencyChartMarks(const FrequencyChartFigures& f) {
  std::vector<chart::AxisMark> marks;
  double sum = 0.0;
  int y = 0;  // the height of the previous mark
  int value = f.lowest;
  while (y + f.scale < kMarksEnd) {
    sum += f.scale;
    y = static_cast<int>(sum);
    ++value;
    if (y < kDrawnMarksEnd) marks.push_back({y, value, value % f.labelStep == 0});
  }
  return marks;
}

}  // namespace lotto

#pragma once
// What the count charts (Frequency Analyzer, Conjunction Analyzer, 'OVERDUE' Chart,
// Frequency Chart) have in common: counting the numbers of draws, and one bar per
// number 1..42 over a number axis, with the same panel and the same columns.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "history/draw_history.h"
#include "platform/device_context.h"

namespace lotto {

// DrawCount: counters indexed by number 0..42 (0 counts the empty places of
// missing draws and is never shown).
using DrawCounts = std::array<std::int16_t, kLastNumber + 1>;

// Adds the six numbers of one draw to the counters. Values beyond 42, possible only
// in a damaged store, are left out instead of overrunning the counters.
void CountDraw(DrawCounts& counts, std::span<const std::uint8_t, kNumbersPerDraw> numbers);
// The six places of a row of a DrawRows table.
inline std::span<const std::uint8_t, kNumbersPerDraw> PlacesOf(const DrawRow& row) {
  return std::span<const std::uint8_t, kNumbersPerDraw>(row.data() + 1, kNumbersPerDraw);
}
// Counts rows first..last of the table.
DrawCounts CountRows(const DrawRows& rows, int firstRow, int lastRow);

namespace chart {

inline constexpr int kBaseline = 355;       // pixel row of a count of "lowest"
inline constexpr int kStubTop = 356;        // a bar of height 0 is a one-pixel stub
constexpr int BarColumn(int number) { return 13 * number + 54; }
constexpr int LabelColumn(int number) { return 13 * number + 50; }
constexpr int BarTop(int height) { return height == 0 ? kStubTop : kBaseline - height; }

// The axis figures of a count chart.
struct CountScale {
  int highest = 1;    // greatest count, at least 1
  int lowest = 0;     // smallest count, the value at the baseline
  int scale = 1;      // whole pixels per unit of count
  int labelStep = 1;  // only multiples of it carry a number
};

// Highest and lowest of counts[1..42], leaving out `skipped` (0 leaves out nothing),
// and the scale that fits highest - lowest into `axisPixels`.
CountScale ScaleCounts(const DrawCounts& counts, double axisPixels, int skipped = 0);
// Whole pixels per unit for a spread of `spread` units (at least 1 each way).
int PixelsPerUnit(double axisPixels, double spread);
int LabelStepFor(int scale);

// One mark of a count axis: its height above the baseline, the count it stands for,
// and whether that count is written beside it.
struct AxisMark {
  int y;
  int value;
  bool labelled;
};
// The marks of a whole-pixel scale, one per unit of count above the lowest, lowest
// first, for as long as they stay below `end` pixels above the baseline.
std::vector<AxisMark> EvenMarks(const CountScale& axis, int end);

// Where a chart writes the counts of its axis marks.
struct CountLabels {
  platform::Color colour;
  int left;       // the column the numbers start at
  int width;      // characters, right-aligned
  int lowestTop;  // the row of the lowest count's number, beside the baseline
};
// The marks on the count axis, lowest first, a labelled one longer with its count
// written left of it, then the lowest count beside the baseline.
void DrawCountMarks(platform::DeviceContext& dc, std::span<const AxisMark> marks, int lowest,
                    const CountLabels& labels);

// "Past 2 Years - 208 Draws" and its kin, for TimePeriod 1..5.
std::string_view PeriodCaption(int timePeriod);

// The light grey panel with its red border and the green number axis.
void DrawPanelAndNumberAxis(platform::DeviceContext& dc);
// The vertical count axis at column 40.
void DrawCountAxis(platform::DeviceContext& dc);
// Each number 1..42 written downwards in two characters under its bar.
void DrawNumberLabels(platform::DeviceContext& dc,
                      const std::function<platform::Color(int number)>& colourOf);

// One bar of a chart: its height in pixels above the baseline, and whether a dotted
// guide runs from the count axis to its top.
struct Bar {
  bool shown = true;  // the Conjunction Analyzer leaves the tested number's column empty
  int height = 0;
  bool guide = false;
};
using Bars = std::array<Bar, kLastNumber + 1>;  // indexed by number, 0 unused

struct BarLook {
  platform::Color colour;
  int guideLeft;       // where the guide starts, right of the count axis
  int guideRaise = 0;  // the guide runs this many pixels above the bar's top
};

// The bars from 42 down to 1, each followed by its guide, so that the bars of lower
// numbers stand over the guides of higher ones.
void DrawBarsAndGuides(platform::DeviceContext& dc, const Bars& bars, const BarLook& look);

}  // namespace chart
}  // namespace lotto

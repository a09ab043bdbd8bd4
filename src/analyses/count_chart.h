#pragma once
// What the three count charts (Frequency, Conjunction, 'OVERDUE') have in common:
// one bar per number 1..42 over a number axis, the same panel and the same columns.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>

#include "history/draw_history.h"
#include "platform/device_context.h"
#include "platform/window.h"

namespace lotto {

// The working table of draws, RecentDraws or a test's own table of the same shape.
using DrawRows = std::remove_cvref_t<decltype(RecentDraws)>;

// DrawCount: counters indexed by number 0..42 (0 counts the empty places of
// missing draws and is never shown).
using DrawCounts = std::array<std::int16_t, 43>;

inline constexpr int kFirstNumber = 1;
inline constexpr int kLastNumber = 42;
inline constexpr int kNewestRow = 208;

// A place of a row that can index DrawCounts: a number, or 0 for "no draw". Values
// from a damaged store beyond 42 are left out instead of overrunning the counters.
constexpr bool CountablePlace(std::uint8_t value) { return value <= kLastNumber; }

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

// "Past 2 Years - 208 Draws" and its kin, for TimePeriod 1..5.
std::string_view PeriodCaption(int timePeriod);

// The five period buttons "2 Years" .. "6 Weeks" (717..721) and "Exit" (1013) along
// the bottom, as the Frequency and Conjunction Analyzers have them.
void AddPeriodAndExitButtons(platform::Window& window);

// The light grey panel with its red border and the green number axis.
void DrawPanelAndNumberAxis(platform::DeviceContext& dc);
// The vertical count axis at column 40.
void DrawCountAxis(platform::DeviceContext& dc);
// Each number 1..42 written downwards in two characters under its bar.
void DrawNumberLabels(platform::DeviceContext& dc,
                      const std::function<platform::Color(int number)>& colourOf);

}  // namespace chart
}  // namespace lotto

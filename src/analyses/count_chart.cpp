#include "analyses/count_chart.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "shell/drawing.h"
#include "shell/palette.h"

namespace lotto::chart {

int PixelsPerUnit(double axisPixels, double spread) {
  // Equal values (counts or 'OVERDUE' scores, only possible with damaged data) leave
  // no spread to divide by; they are drawn as for a spread of one unit, every bar a stub.
  if (!(spread > 0.0)) spread = 1.0;
  const double perUnit = axisPixels / spread;
  // A spread too small for 16 bits of pixels would not show a bar anyway.
  if (perUnit >= std::numeric_limits<std::int16_t>::max()) {
    return std::numeric_limits<std::int16_t>::max();
  }
  return std::max(1, static_cast<int>(perUnit));
}

int LabelStepFor(int scale) { return static_cast<int>(16.0 / scale) + 1; }

CountScale ScaleCounts(const DrawCounts& counts, double axisPixels, int skipped) {
  CountScale s;
  s.highest = 1;
  s.lowest = 32000;
  for (int n = kFirstNumber; n <= kLastNumber; ++n) {
    if (n == skipped) continue;
    if (counts[n] > s.highest) s.highest = counts[n];
    if (counts[n] < s.lowest) s.lowest = counts[n];
  }
  s.scale = PixelsPerUnit(axisPixels, s.highest - s.lowest);
  s.labelStep = LabelStepFor(s.scale);
  return s;
}

void AddPeriodAndExitButtons(platform::Window& window) {
  static constexpr platform::ButtonSpec kButtons[] = {
      {717, "2 Years", 7, 395, 104, 40},  {718, "1 Year", 111, 395, 104, 40},
      {719, "6 Months", 215, 395, 104, 40}, {720, "3 Months", 319, 395, 104, 40},
      {721, "6 Weeks", 423, 395, 104, 40},  {1013, "Exit", 527, 395, 105, 40}};
  window.addButtons(kButtons);
}

std::string_view PeriodCaption(int timePeriod) {
  static constexpr std::array<std::string_view, 6> captions{
      "",
      "Past 2 Years - 208 Draws",
      "Past Year - 104 Draws",
      "Past 6 Months - 52 Draws",
      "Past 3 Months - 26 Draws",
      "Past 6 Weeks - 12 Draws"};
  if (timePeriod < 1 || timePeriod > 5) return "";
  return captions[timePeriod];
}

void DrawPanelAndNumberAxis(platform::DeviceContext& dc) {
  DrawFramedBox(dc, 1, 1, 637, 439, 3, palette::Red);
  DrawLine(dc, 38, 357, 630, 357, PenStyle::Solid, 3, palette::DarkGreen);
}

void DrawCountAxis(platform::DeviceContext& dc) {
  DrawLine(dc, 40, 5, 40, 356, PenStyle::Solid, 3, palette::DarkGreen);
}

void DrawNumberLabels(platform::DeviceContext& dc,
                      const std::function<platform::Color(int number)>& colourOf) {
  for (int n = kFirstNumber; n <= kLastNumber; ++n) {
    const std::string label = RightAligned(n, 2);
    dc.setTextColor(colourOf(n));
    dc.textOut(LabelColumn(n), 363, label.substr(0, 1), 1);
    dc.textOut(LabelColumn(n), 376, label.substr(1, 1), 1);
  }
}

}  // namespace lotto::chart

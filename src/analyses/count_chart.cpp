#include "analyses/count_chart.h"

#include <array>
#include <string>

#include "resources/palette.h"
#include "shell/drawing.h"

namespace lotto {

namespace chart {

void DrawCountMarks(platform::DeviceContext& dc, std::span<const AxisMark> marks, int lowest,
                    const CountLabels& labels) {
  dc.setTextColor(labels.colour);
  for (const AxisMark& mark : marks) {
    const int y = kBaseline - mark.y;
    if (mark.labelled) {
      // The number's 16-pixel cell centred on its mark.
      WriteText(dc, labels.left, y - 8, RightAligned(mark.value, labels.width));
      DrawLine(dc, 35, y, 39, y, PenStyle::Solid, 1, palette::Purple);
    } else {
      DrawLine(dc, 37, y, 39, y, PenStyle::Solid, 1, palette::Purple);
    }
  }
  WriteText(dc, labels.left, labels.lowestTop, RightAligned(lowest, labels.width));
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
    const std::string_view label = TwoDigitText(n);
    dc.setTextColor(colourOf(n));
    dc.textOut(LabelColumn(n), 363, label.substr(0, 1), 1);
    dc.textOut(LabelColumn(n), 376, label.substr(1, 1), 1);
  }
}

void DrawBarsAndGuides(platform::DeviceContext& dc, const Bars& bars, const BarLook& look) {
  for (int n = kLastNumber; n >= kFirstNumber; --n) {
    const Bar& bar = bars[n];
    if (!bar.shown) continue;
    const int x = BarColumn(n);
    const int top = BarTop(bar.height);
    DrawLine(dc, x, kBaseline, x, top, PenStyle::Solid, 3, look.colour);
    if (bar.guide) {
      const int y = top - look.guideRaise;
      DrawLine(dc, look.guideLeft, y, x, y, PenStyle::Dot, 1, palette::Magenta);
    }
  }
}

}  // namespace chart
}  // namespace lotto

#pragma once
// Trend Graph: the tested number followed from the start date chosen in its date
// selection through at most 600 draws. The line goes up 6 pixels at every draw holding
// the number and down 1 at every other, so drawing at the expected rate of one draw
// in seven keeps it level.

#include <string>
#include <vector>

#include "history/draw_history.h"
#include "platform/geometry.h"
#include "shell/analysis_window.h"

namespace lotto {

inline constexpr int kTrendDraws = 600;  // the most draws one graph shows

struct TrendFigures {
  int span = 0;      // draws from the start to the newest archive record, inclusive
  int lastDraw = 0;  // the last draw shown
  std::vector<platform::Point> line;  // one point per draw shown, from x = 8
};

// The graph of `testedNumber` from `startDraw` over the archive's records.
TrendFigures ComputeTrendFigures(const std::vector<DrawRecord>& archive, int startDraw,
                                 int testedNumber);
// "209  Draws", "1 Draw", "600  Draws" for any span beyond 600.
std::string TrendDrawCount(int span);
// The end date: DateText with two spaces after the weekday.
std::string TrendEndDate(int drawIndex);

class TrendGraphWindow : public AnalysisWindow {
 public:
  static const WindowDescriptor kDescriptor;
  explicit TrendGraphWindow(platform::Window* parent);
  void paint(platform::DeviceContext& dc) override;
};

}  // namespace lotto

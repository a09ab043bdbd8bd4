#pragma once
// 'OVERDUE' Chart: every number rated from 0 (drawn very often recently) to about 10
// (overdue), weighing the two years block by block, the newest block most.

#include <array>

#include "analyses/count_chart.h"
#include "shell/analysis_window.h"

namespace lotto {

using OverdueScores = std::array<double, 43>;  // indexed by number 1..42

struct OverdueFigures {
  OverdueScores OverdueScore{};  // normalised: the hottest number scores 0
  double low = 0.0;
  double high = 0.0;
  int scale = 1;                 // whole pixels per unit of score
  double barFactor = 0.25;
  std::array<int, 43> barHeight{};  // pixels, a multiple of 4
};

// The scores before normalisation, over the five blocks of rows 1..208.
OverdueScores ComputeOverdueScores(const DrawRows& rows);
// Normalisation, scale and bar heights of raw scores.
OverdueFigures ScaleOverdueScores(const OverdueScores& rawScores);
OverdueFigures ComputeOverdueFigures(const DrawRows& rows);

class OverdueChartWindow : public AnalysisWindow {
 public:
  static const WindowDescriptor kDescriptor;
  explicit OverdueChartWindow(platform::Window* parent);
  void paint(platform::DeviceContext& dc) override;
};

}  // namespace lotto

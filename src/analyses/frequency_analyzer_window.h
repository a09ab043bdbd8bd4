#pragma once
// Frequency Analyzer: how many times each number was drawn in the chosen period.

#include "analyses/count_chart.h"
#include "shell/analysis_window.h"

namespace lotto {

struct FrequencyFigures {
  DrawCounts DrawCount{};  // rows of the period holding each number
  chart::CountScale axis;
};

// The figures of one paint over rows PeriodTable[timePeriod] .. 208 of `rows`.
FrequencyFigures ComputeFrequencyFigures(const DrawRows& rows, int timePeriod);

class FrequencyAnalyzerWindow : public AnalysisWindow {
 public:
  static const WindowDescriptor kDescriptor;
  explicit FrequencyAnalyzerWindow(platform::Window* parent);
  void paint(platform::DeviceContext& dc) override;
};

}  // namespace lotto

#pragma once
// Frequency Analyzer: how many times each number was drawn in the chosen period.

#include <optional>
#include <vector>

#include "figures/counts.h"
#include "figures/frequency.h"
#include "history/draw_history.h"
#include "shell/analysis_window.h"

namespace lotto {

class FrequencyAnalyzerWindow : public AnalysisWindow {
 public:
  static const WindowDescriptor kDescriptor;
  explicit FrequencyAnalyzerWindow(platform::Window* parent);
  void paint(platform::DeviceContext& dc) override;

 private:
  // The figures and axis marks of the last paint with the draws and period they came
  // from: a repaint of the same (the window uncovered) takes them again.
  struct ComputedFigures {
    DrawRows draws;
    int timePeriod;
    FrequencyFigures figures;
    std::vector<chart::AxisMark> marks;
  };
  const ComputedFigures& figuresOfThePeriod();

  std::optional<ComputedFigures> computed_;
};

}  // namespace lotto

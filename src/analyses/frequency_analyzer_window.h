#pragma once
// Frequency Analyzer: how many times each number was drawn in the chosen period.

#include <cstdint>
#include <vector>

#include "figures/counts.h"
#include "figures/frequency.h"
#include "history/draw_history.h"
#include "shell/analysis_window.h"
#include "shell/kept_figures.h"

namespace lotto {

class FrequencyAnalyzerWindow : public AnalysisWindow {
 public:
  static const WindowDescriptor kDescriptor;
  explicit FrequencyAnalyzerWindow(platform::Window* parent);
  void paint(platform::DeviceContext& dc) override;

 private:
  // The figures and axis marks of the last paint, with its draws and period.
  struct Figures {
    FrequencyFigures figures;
    std::vector<chart::AxisMark> marks;
  };
  KeptFigures<Figures, DrawRows, std::int16_t> figures_;
};

}  // namespace lotto

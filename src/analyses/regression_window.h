#pragma once
// Regression Analyzer: the drawing of the tested number over the last 208 draws,
// with a least-squares line and its correlation for each of the five periods.

#include <optional>

#include "figures/regression.h"
#include "history/draw_history.h"
#include "shell/analysis_window.h"

namespace lotto {

class RegressionWindow : public AnalysisWindow {
 public:
  static const WindowDescriptor kDescriptor;
  explicit RegressionWindow(platform::Window* parent);
  void paint(platform::DeviceContext& dc) override;

 private:
  // The figures of the last paint with the draws and number they were computed from:
  // a repaint of the same (the window uncovered, a button pressed) takes them again.
  struct ComputedFigures {
    DrawRows draws;
    int testedNumber;
    RegressionFigures figures;
  };
  const RegressionFigures& figuresOfTheTestedNumber();

  std::optional<ComputedFigures> computed_;
};

}  // namespace lotto

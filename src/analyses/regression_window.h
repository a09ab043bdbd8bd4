#pragma once
// Regression Analyzer: the drawing of the tested number over the last 208 draws,
// with a least-squares line and its correlation for each of the five periods.

#include <cstdint>

#include "figures/regression.h"
#include "history/draw_history.h"
#include "shell/analysis_window.h"
#include "shell/kept_figures.h"

namespace lotto {

class RegressionWindow : public AnalysisWindow {
 public:
  static const WindowDescriptor kDescriptor;
  explicit RegressionWindow(platform::Window* parent);
  void paint(platform::DeviceContext& dc) override;

 private:
  // The figures of the last paint, with its draws and tested number.
  KeptFigures<RegressionFigures, DrawRows, std::int16_t> figures_;
};

}  // namespace lotto

#pragma once
// Conjunction Analyzer: how many times each number was drawn together with the
// tested number in the chosen period. A click over a number's column tests it.

#include <optional>

#include "figures/conjunction.h"
#include "history/draw_history.h"
#include "platform/geometry.h"
#include "shell/analysis_window.h"

namespace lotto {

// Whether a press at this client point selects a number.
bool InConjunctionSelectionArea(platform::Point client);
// The number whose label and bar columns hold x (60..605).
int NumberAtConjunctionColumn(int x);

class ConjunctionAnalyzerWindow : public AnalysisWindow {
 public:
  static const WindowDescriptor kDescriptor;
  explicit ConjunctionAnalyzerWindow(platform::Window* parent);
  void paint(platform::DeviceContext& dc) override;
  void leftButtonDown(platform::Point client) override;

 private:
  // The figures of the last paint with the draws, period and tested number they came
  // from: a repaint of the same (the window uncovered) takes them again.
  struct ComputedFigures {
    DrawRows draws;
    int timePeriod;
    int testedNumber;
    ConjunctionFigures figures;
  };
  const ConjunctionFigures& figuresOfTheTestedNumber();

  // The x of the last accepted press; every later paint tests its number again.
  std::optional<int> rememberedPressX_;
  std::optional<ComputedFigures> computed_;
};

}  // namespace lotto

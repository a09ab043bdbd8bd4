#pragma once
// Conjunction Analyzer: how many times each number was drawn together with the
// tested number in the chosen period. A click over a number's column tests it.

#include <cstdint>
#include <optional>

#include "figures/conjunction.h"
#include "history/draw_history.h"
#include "platform/geometry.h"
#include "shell/analysis_window.h"
#include "shell/kept_figures.h"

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
  // The x of the last accepted press; every later paint tests its number again.
  std::optional<int> rememberedPressX_;
  // The figures of the last paint, with its draws, period and tested number.
  KeptFigures<ConjunctionFigures, DrawRows, std::int16_t, std::int16_t> figures_;
};

}  // namespace lotto

#pragma once
// Stand-ins for windows not built yet: their descriptor (title, buttons, menu and
// starting selections) with an empty paint. Each goes once its real window exists.

#include "shell/analysis_window.h"

namespace lotto {

namespace standin {
extern const WindowDescriptor kFrequencyChartSelectDate;
extern const WindowDescriptor kEnterDataSelectDate;
extern const WindowDescriptor kTrendGraphSelectDate;
extern const WindowDescriptor kFrequencyChart;
extern const WindowDescriptor kTrendGraph;
extern const WindowDescriptor kEnterData;
}  // namespace standin

class PlaceholderWindow final : public AnalysisWindow {
 public:
  PlaceholderWindow(const WindowDescriptor& descriptor, platform::Window* parent)
      : AnalysisWindow(descriptor, parent) {}
  void paint(platform::DeviceContext&) override {}

 protected:
  // The redraw requests of the windows it stands for arrive here and draw nothing.
  bool ownCommand(int id) override;
};

}  // namespace lotto

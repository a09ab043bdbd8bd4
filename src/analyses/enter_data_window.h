#pragma once
// Enter New Data: the six numbers of the draw chosen in the Enter Data selection,
// changed by clicks on a grid of the numbers 1 to 42 and saved into the store. The
// six places are the shared EntryNumbers, for as long as the window is open.

#include <optional>

#include "platform/geometry.h"
#include "shell/analysis_window.h"

namespace lotto {

class EnterDataWindow : public AnalysisWindow {
 public:
  static const WindowDescriptor kDescriptor;
  explicit EnterDataWindow(platform::Window* parent);

  void paint(platform::DeviceContext& dc) override;
  void leftButtonDown(platform::Point client) override;
  // The entry is dropped with the window: EntryNumbers reads all 0 again.
  void destroyed() override;

 protected:
  // 1000 (the save request), 11118 (a click in the grid) and 119 (the save).
  bool ownCommand(int id) override;

 private:
  // Applies a click not yet applied, then draws the places, their frames in the grid
  // and the message, on the window's own device context.
  void ToggleEntryNumber();
  void SaveAndLeave();

  std::optional<platform::Point> click_;  // the press 11118 is to apply
};

}  // namespace lotto

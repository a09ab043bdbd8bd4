#pragma once
// Enter New Data: the six numbers of the draw chosen in the Enter Data selection,
// changed by clicks on a grid of the numbers 1 to 42 and saved into the store.

#include <optional>
#include <string>

#include "history/draw_history.h"
#include "platform/geometry.h"
#include "shell/analysis_window.h"

namespace lotto {

// Whether a press at this client point is a click in the grid (the bounds themselves
// are outside).
bool InEntryGrid(platform::Point client);
// The number whose grid cell holds the point, or 0 beyond the grid's columns and rows.
int NumberAtEntryPoint(platform::Point client);
// Each number's cell frame and selection frame, in client coordinates.
platform::Rect EntryCellFrame(int number);
platform::Rect EntrySelectionFrame(int number);

// What one click did to the places.
struct EntryToggle {
  int deselected = 0;  // the number taken out of its place, or 0
};
// Takes `number` out of its place if it is in one, else puts it into the first empty
// place (a seventh number is ignored); then sorts the places, so that empty places
// come first and no number is in two places.
EntryToggle ToggleEntry(DrawRecord& places, int number);
bool EntryComplete(const DrawRecord& places);

// The text of the message box of a save of the draw of `dateText` that failed for
// `reason`.
std::string SaveFailureText(const std::string& dateText, const std::string& reason);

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

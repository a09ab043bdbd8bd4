#pragma once
// The window family: the main window and every analysis and date-selection window.
// All members share one command table, so a command means the same in every window;
// handlers decide by WindowMode where behaviour differs.

#include <memory>
#include <string>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/window.h"

namespace lotto {

// Internal commands: sent to the main window without a control, delivered to the
// focused window (platform::WindowSystem::sendCommand).
inline constexpr int kRedrawDateHeader = 11115;
inline constexpr int kRedrawPatterns = 11116;
inline constexpr int kRedrawSkipTable = 11117;
inline constexpr int kToggleEntryNumber = 11118;
inline constexpr int kSaveEntry = 119;

class AnalysisWindow : public platform::Window {
 public:
  AnalysisWindow(std::string title, platform::Window* parent);

  // The window's own entries first (ownCommand), then the shared command table.
  void command(int id) final;
  // Deletes the picture held in Bitmap, then the framework finishes.
  void destroyed() override;
  // One class for the whole family: the light grey background, the icon "TQ" and the
  // arrow cursor.
  std::string className() const override { return "AnalysisWindow"; }
  void setUpClass(platform::WindowClass& windowClass) override;

  // Invalidates the chart area (3, 3)-(637, 394) without erasing.
  void RepaintChartArea();

  // The picture this window owns; only the main window sets it.
  std::unique_ptr<platform::Bitmap> Bitmap;

 protected:
  // Entries a window type adds to the table (mouse-free commands such as the internal
  // redraw commands); true when handled.
  virtual bool ownCommand(int id);
  // The common attributes of the analysis and date-selection windows: a visible
  // captioned pop-up at (0, 0), 640 x 480.
  void useAnalysisWindowStyle();
  // Attaches the named menu resource.
  void loadMenu(std::string_view name);
};

}  // namespace lotto

#include "shell/main_window.h"

#include <array>
#include <memory>

#include "history/draw_history.h"
#include "resources/resources.h"
#include "shell/random_set.h"
#include "shell/shared_state.h"

namespace lotto {
namespace {

// Two staircases of five, with "Exit Program" between their top rows.
constexpr std::array<platform::ButtonSpec, 11> kMainButtons = {{
    {1000, "Frequency Analyses", 10, 260, 229, 35},
    {1001, "Regression Analyses", 30, 295, 229, 35},
    {1002, "Conjunction Analyses", 50, 330, 229, 35},
    {1003, "'OVERDUE' Chart", 70, 365, 229, 35},
    {1004, "Frequency Chart", 90, 400, 229, 35},
    {1005, "Patterns", 399, 260, 229, 35},
    {1008, "Skipping Habit Table", 379, 295, 229, 35},
    {1007, "Archives and Trend Analyses", 359, 330, 229, 35},
    {1006, "Enter New or Change Old Data", 339, 365, 229, 35},
    {1009, "Random Generator", 319, 400, 229, 35},
    {1010, "Exit Program", 259, 260, 120, 70},
}};

constexpr platform::Point kEmblemAt{236, 40};

}  // namespace

MainWindow::MainWindow(const platform::TimeOfDay& now) : AnalysisWindow(kMainWindowTitle, nullptr) {
  addButtons(kMainButtons);
  setStyle(platform::WS_POPUP | platform::WS_VISIBLE | platform::WS_CAPTION | platform::WS_SYSMENU |
           platform::WS_MINIMIZEBOX);
  loadMenu("menum");
  setFrame({0, 0, 640, 480});
  WindowMode = 0;
  BuildRecentDraws();
  MakeRandomSet(now);
  TestedNumber = 1;
}

// The family's class is set up when the main window, the first of the family, is
// created; on the way the main window takes its own copy of the emblem, which it keeps
// for its whole life. So this happens once per run.
void MainWindow::setUpClass(platform::WindowClass& windowClass) {
  AnalysisWindow::setUpClass(windowClass);
  if (const platform::Bitmap* emblem = resources::FindBitmap("BITMAP_1")) {
    Bitmap = std::make_unique<platform::Bitmap>(*emblem);
  }
}

void MainWindow::paint(platform::DeviceContext& dc) {
  if (Bitmap) dc.drawBitmap(*Bitmap, kEmblemAt.x, kEmblemAt.y);
}

}  // namespace lotto

#include "shell/main_window.h"

#include <array>

#include "history/draw_history.h"
#include "resources/commands.h"
#include "resources/resources.h"
#include "shell/random_set.h"
#include "shell/shared_state.h"
#include "shell/window_modes.h"

namespace lotto {
namespace {

// Two staircases of five, with "Exit Program" between their top rows.
constexpr std::array<platform::ButtonSpec, 11> kMainButtons = {{
    {cmd::FrequencyAnalyses, "Frequency Analyses", 10, 260, 229, 35},
    {cmd::RegressionAnalyses, "Regression Analyses", 30, 295, 229, 35},
    {cmd::ConjunctionAnalyses, "Conjunction Analyses", 50, 330, 229, 35},
    {cmd::OverdueChart, "'OVERDUE' Chart", 70, 365, 229, 35},
    {cmd::FrequencyChart, "Frequency Chart", 90, 400, 229, 35},
    {cmd::Patterns, "Patterns", 399, 260, 229, 35},
    {cmd::SkippingHabitTable, "Skipping Habit Table", 379, 295, 229, 35},
    {cmd::ArchivesAndTrend, "Archives and Trend Analyses", 359, 330, 229, 35},
    {cmd::EnterNewOrChangeOldData, "Enter New or Change Old Data", 339, 365, 229, 35},
    {cmd::RandomGenerator, "Random Generator", 319, 400, 229, 35},
    {cmd::ExitProgram, "Exit Program", 259, 260, 120, 70},
}};

constexpr platform::Point kEmblemAt{236, 40};

}  // namespace

const WindowDescriptor MainWindow::kDescriptor{
    .title = kMainWindowTitle,
    .mode = mode::Home,
    .menu = "menum",
    .buttons = kMainButtons,
    .style = platform::WS_POPUP | platform::WS_VISIBLE | platform::WS_CAPTION |
             platform::WS_SYSMENU | platform::WS_MINIMIZEBOX,
};

MainWindow::MainWindow(const platform::TimeOfDay& now) : AnalysisWindow(kDescriptor, nullptr) {
  BuildRecentDraws();
  MakeRandomSet(now);
  TestedNumber = 1;
}

// The family's class is set up when the main window, the first of the family, is
// created; on the way the main window takes its own copy of the emblem, which it keeps
// for its whole life. So this happens once per run.
void MainWindow::setUpClass(platform::WindowClass& windowClass) {
  AnalysisWindow::setUpClass(windowClass);
  Bitmap = resources::FindBitmap("BITMAP_1");
}

void MainWindow::paint(platform::DeviceContext& dc) {
  if (Bitmap != nullptr) dc.drawBitmap(*Bitmap, kEmblemAt.x, kEmblemAt.y);
}

void MainWindow::destroyed() {
  Bitmap = nullptr;
  AnalysisWindow::destroyed();
}

}  // namespace lotto
